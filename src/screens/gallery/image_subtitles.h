// The caption strip under a picture at full screen. It slides in and out, and cross-fades while the reader pages.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

class Label;

class TQGalleryImageSubtitles final : public View {
public:
    using View::View;

    // Around the text, and the least distance between the text and the edges of the screen.
    Size padding{20, 20};

    // Leaves the strip hidden.
    void layoutWithScreenSize(Size);
    // The captions of the page that the reader comes from, and of the one that they go to.
    void setCurrentText(const QString&);
    void setNextText(const QString&);
    // From the current caption at 0 to the next at 1.
    void animateBetweenLabels(float factor);

    // The later of these two wins: the other's animation leaves off where it is.
    void callAndAnimate(bool animated, bool delayed);
    void dismissAndAnimate(bool animated);
    bool isUp() const { return m_isUp; }

    // One step of showing, in which the strip leads, and one of hiding, in which the text does.
    void animateIn(float progress);
    void animateOut(float progress);

    const std::shared_ptr<Label>& labelActive() const { return m_labelActive; }
    const std::shared_ptr<Label>& labelNext() const { return m_labelNext; }

private:
    void setup() override;

    static std::shared_ptr<Label> prepareLabel();
    // Answers with the strip's frame that fits the label.
    Rect getFrameAndPositionLabel(Label&) const;
    // Both shares run from 0, which is gone, to 1, which is in place.
    void reveal(float strip, float text);

    std::shared_ptr<Label> m_labelActive;
    std::shared_ptr<Label> m_labelNext;
    Rect m_savedFrame;
    Rect m_nextFrame;
    Size m_winSize;
    bool m_isUp = false;
};

} // namespace lumora
