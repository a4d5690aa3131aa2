// Two kinds that show fixed pictures in place of content to come. A tap on a picture is reported without an action.
#pragma once

#include "screens/home/views/home_screen_view.h"

namespace lumora {

class ImageView;

class HomeScreenPlaceholderView : public QELHomeScreenView {
public:
    using QELHomeScreenView::QELHomeScreenView;

    void selectedItem();
    static void addShadowToView(View&);

    void setFrame(const Rect&) override;

protected:
    std::shared_ptr<ImageView> addPicture(const char* imageName, const Rect& frame);
    virtual void updateSizeAndPositionOfImages() = 0;
};

// "pdfview": two pages of the printed paper, side by side.
class QELHomeScreenViewPDF final : public HomeScreenPlaceholderView {
public:
    using HomeScreenPlaceholderView::HomeScreenPlaceholderView;

    static constexpr Rect frameForLeftImageView() { return {0, 0, 189, 189 * 1.53f}; }
    static constexpr Rect frameForRightImageView() { return frameForLeftImageView(); }
    const std::shared_ptr<ImageView>& leftImageView() const { return m_leftImageView; }
    const std::shared_ptr<ImageView>& rightImageView() const { return m_rightImageView; }

private:
    void setup() override;
    void updateSizeAndPositionOfImages() override;

    std::shared_ptr<ImageView> m_leftImageView;
    std::shared_ptr<ImageView> m_rightImageView;
};

// "editionview": one cover.
class QELHomeScreenViewSingleClickableView final : public HomeScreenPlaceholderView {
public:
    using HomeScreenPlaceholderView::HomeScreenPlaceholderView;

    static constexpr Rect frameForImageView() { return {0, 0, 450, 337.5f}; }
    const std::shared_ptr<ImageView>& imageView() const { return m_imageView; }

private:
    void setup() override;
    void updateSizeAndPositionOfImages() override;

    std::shared_ptr<ImageView> m_imageView;
};

} // namespace lumora
