// The moment at which a batch of changes to layers is complete: deferred layout runs, and the screens may be drawn.
#pragma once

#include "platform/reactive/notification.h"

namespace lumora {

// Has commitIfRequested() called once the main queue's current work, or the current animation frame, is done.
void requestCommit();
void commitIfRequested();
quint64 commitCount();

inline constexpr Notification<> kDidCommitNotification{"DidCommit"};

} // namespace lumora
