// A view tree as indented text, for use from a debugger or a failing test.
#pragma once

#include "platform/ui/view.h"

#include <climits>

namespace lumora {

int hxs_numberOfSuperViews(const View&);
// The controller whose view this is.
ViewController* hxs_tryFindViewController(const View&);
QString hxs_descriptionWithIndentationLevel(const View&, int level);

// At most that many ancestors, the highest first, and then the view.
QString debugUpwardsDescription(const View&, int maximum = INT_MAX);
// The view and at most that many generations below it.
QString debugDownwardsDescription(const View&, int maximum = INT_MAX);

} // namespace lumora
