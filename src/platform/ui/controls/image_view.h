// Shows a picture, or plays a row of them. Templates are shown in the tint colour. It takes no touches.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

class ImageView : public View {
public:
    explicit ImageView(const Rect& frame = {});
    // At the picture's size.
    explicit ImageView(const Image&);
    ~ImageView() override;

    Image image() const;
    virtual void setImage(const Image&);

    Image highlightedImage() const;
    void setHighlightedImage(const Image&);
    bool isHighlighted() const;
    virtual void setHighlighted(bool);

    const std::vector<Image>& animationImages() const;
    void setAnimationImages(std::vector<Image>);
    // For one round; 30 pictures a second unless set.
    void setAnimationDuration(double seconds);
    // 0, the default, repeats for ever.
    void setAnimationRepeatCount(int);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;

    Size sizeThatFits(Size available) const override;
    void tintColorDidChange() override;
    void didMoveToWindow() override;

protected:
    void setup() override;

private:
    struct Pictures;
    const std::unique_ptr<Pictures> m_pictures;
};

} // namespace lumora
