// The things that the share sheet can do with what is shared.
#pragma once

#include "platform/graphics/image.h"

#include <QUrl>

#include <vector>

namespace lumora {

struct ShareContent {
    QString text{};
    QUrl url{};
    // For activities that have a subject line.
    QString subject{};
};

class ShareActivity {
public:
    using Completion = std::function<void(bool completed)>;

    virtual ~ShareActivity() = default;

    // The name under which it is reported.
    virtual QString type() const = 0;
    virtual QString title() const = 0;
    // About 24 points across; only its shape counts.
    virtual Image image() const = 0;
    virtual bool canPerform(const ShareContent&) const { return true; }
    // Calls `done` at most once, on the main thread, now or later.
    virtual void perform(const ShareContent&, Completion done) = 0;
};

using ShareActivityPtr = std::shared_ptr<ShareActivity>;

// Their types are "copy", "mail" and "browser". Without an address of its own, the last opens the shared one.
ShareActivityPtr copyLinkActivity();
ShareActivityPtr mailActivity();
ShareActivityPtr openInBrowserActivity(const QUrl& url = {});

// A picture for an activity that prints.
Image printActivityImage();

} // namespace lumora
