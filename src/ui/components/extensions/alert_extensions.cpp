/*
 * Compares an alert by class and visible traits with those shown earlier that are still alive, and
 * shows it just when none of them is equal.
 */
#include "ui/components/extensions/alert_extensions.h"

#include <algorithm>

namespace lumora {

bool isEqualToAlertView(const Alert& alert, const Alert& other)
{
    const auto traits = [](const Alert& of) {
        return std::tuple(of.title(), of.message(), of.name(), of.delegate(), of.cancelButtonIndex(),
            of.firstOtherButtonIndex(), of.buttonTitles());
    };
    return typeid(alert) == typeid(other) && traits(alert) == traits(other);
}

bool similarExists(const Alert& alert)
{
    const std::vector<AlertPtr> shown = Alert::everShown();
    // The alert itself is passed over by address, since it may already be in the list and would
    // otherwise count as its own double.
    return std::any_of(shown.begin(), shown.end(),
        [&](const AlertPtr& other) { return other.get() != &alert && isEqualToAlertView(alert, *other); });
}

void showIfNotSimilarExists(Alert& alert)
{
    if (!similarExists(alert))
        alert.show();
}

} // namespace lumora
