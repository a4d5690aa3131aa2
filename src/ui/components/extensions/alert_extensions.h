// Keeps equal alerts from piling up.
#pragma once

#include "platform/ui/controls/alert.h"

namespace lumora {

// The same class, texts, name, delegate and buttons.
bool isEqualToAlertView(const Alert&, const Alert& other);
// Whether another equal alert has been shown and is still alive.
bool similarExists(const Alert&);
void showIfNotSimilarExists(Alert&);

} // namespace lumora
