/*
 * Converts the current and previous screen points of a touch to a view's coordinates; a null view
 * leaves them unchanged.
 */
#include "platform/ui/touch.h"

#include "platform/ui/view.h"

namespace lumora {

Point Touch::locationInView(const View* other) const
{
    return other ? other->convertPointFrom(screenLocation, nullptr) : screenLocation;
}

Point Touch::previousLocationInView(const View* other) const
{
    return other ? other->convertPointFrom(previousScreenLocation, nullptr) : previousScreenLocation;
}

} // namespace lumora
