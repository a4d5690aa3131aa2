// The band between two issues. It folds open like paper as the reader pulls past an end, and says what to do next.
#pragma once

#include "kits/geometry/fold_view.h"

namespace lumora {

class QELAnimationThreeState;
class QELArrow;
class QELGroupLabel;

class QELScrollViewFoldBetweenSections final : public HXFoldWithPersepectiveView {
public:
    enum class Instruction { None, Drag, Release };

    // The frame is that of the fully open divider.
    explicit QELScrollViewFoldBetweenSections(const Rect& frame);

    // While off, folding leaves the instruction as it is.
    bool changeAnimationState = true;

    float foldHeight() const { return foldLayer().foldHeight(); }
    void setFoldHeight(float);
    // Up when the reader pulls at the bottom.
    void setFlipArrowUp(bool);
    void setColor(Color);
    Instruction instruction() const;
    // Takes the instruction away at once, and lets folding change it again.
    void reset();

protected:
    void setup() override;

private:
    std::shared_ptr<QELArrow> addArrow();
    std::shared_ptr<QELGroupLabel> addGroupLabel(const QString& text);
    void updateInstruction(float openness);

    void drawNoneToDrag(float progress);
    void drawDragToRelease(float progress, bool inverse);
    void drawReleaseToNone(float progress, bool inverse);
    void placeArrows(float doubling);

    const Size m_openSize;
    bool m_flipArrowUp = false;
    // How many fold heights in a row were half open.
    unsigned m_middleTick = 0;
    std::shared_ptr<QELAnimationThreeState> m_animation;
    std::shared_ptr<QELArrow> m_arrow;
    std::shared_ptr<QELArrow> m_secondArrow;
    std::shared_ptr<QELGroupLabel> m_dragLabel;
    std::shared_ptr<QELGroupLabel> m_releaseLabel;
};

} // namespace lumora
