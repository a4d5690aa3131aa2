// One row of cards, and the geometry of such rows. The static functions are safe on any thread.
#pragma once

#include "ui/components/states/scrolling_containers.h"

namespace lumora {

class QELArticleCPGroupRowCell final : public QELCollectionViewCell {
public:
    using QELCollectionViewCell::QELCollectionViewCell;

    static Insets edgeInsets();
    static float gapBetweenCards();
    static float widthForCards(int count, float rowWidth);
    static float xPositionForCardAtIndex(int index, float cardWidth);
    static Rect frameForCardAtIndex(int index, Size cardSize);
    static float heightForCardHeight(float cardHeight);

    static int tagForViewWithIndex(int index);
    void addView(const ViewPtr&, const Rect& frame, int index);
    // Null when the cell holds no such view.
    ViewPtr getViewAtIndex(int index) const;
};

} // namespace lumora
