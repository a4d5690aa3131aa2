/*
 * Works out where the cards of a row stand, and holds their views. The layout code takes card
 * widths from the static functions before there is a cell, and the grid later places the views by
 * the same insets and gaps, so the two agree. A view is found again by a tag made from its index.
 */
#include "ui/cards/group/group_row_cell.h"

#include "platform/base/device.h"

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

constexpr int firstCardTag = 111333000;

}

Insets QELArticleCPGroupRowCell::edgeInsets() { return isTablet() ? Insets{10, 22, 10, 22} : Insets{5, 10, 5, 10}; }

float QELArticleCPGroupRowCell::gapBetweenCards() { return isTablet() ? 20 : 10; }

float QELArticleCPGroupRowCell::widthForCards(int count, float rowWidth)
{
    // With 300 points between the insets and a gap of 10, two cards get (300 - 10) / 2 = 145 each.
    // A count below 1 is taken as 1, so there is no division by zero.
    const auto cards = float(std::max(count, 1));
    return std::floor((rowWidth - edgeInsets().left - edgeInsets().right - (cards - 1) * gapBetweenCards()) / cards);
}

float QELArticleCPGroupRowCell::xPositionForCardAtIndex(int index, float cardWidth)
{
    return std::floor(edgeInsets().left + float(index) * (cardWidth + gapBetweenCards()));
}

Rect QELArticleCPGroupRowCell::frameForCardAtIndex(int index, Size cardSize)
{
    return Rect::at({xPositionForCardAtIndex(index, cardSize.width), edgeInsets().top}, cardSize);
}

float QELArticleCPGroupRowCell::heightForCardHeight(float cardHeight)
{
    return edgeInsets().top + cardHeight + edgeInsets().bottom;
}

int QELArticleCPGroupRowCell::tagForViewWithIndex(int index) { return firstCardTag + index; }

void QELArticleCPGroupRowCell::addView(const ViewPtr& view, const Rect& frame, int index)
{
    view->setFrame(frame);
    view->setTag(tagForViewWithIndex(index));
    view->setAutoresizing(Flexible::BottomMargin);
    contentView()->addSubview(view);
}

ViewPtr QELArticleCPGroupRowCell::getViewAtIndex(int index) const
{
    const auto& views = contentView()->subviews();
    const auto found = std::ranges::find(views, tagForViewWithIndex(index), &View::tag);
    return found == views.end() ? nullptr : *found;
}

} // namespace lumora
