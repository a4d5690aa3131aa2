// A gallery as a host embeds it: some way down a page that scrolls, inside a pager that does not.
#pragma once

#include "platform/base/device.h"
#include "screens/gallery/gallery_view_controller.h"
#include "support/ui/ui_driver.h"

namespace lumora {

// Embeds one gallery in a small view tree, so that tests can compare where its pictures land with
// a known rectangle on the screen. The constructor shows the tree in a window before it hands over
// the pictures, lays the gallery out and places the stack.
struct GalleryHost {
    // On the screen.
    static constexpr Rect kStack{150, 200, 400, 260};

    explicit GalleryHost(std::vector<ImageProtocolPtr> pictures)
    {
        root->setBackgroundColor(Color::white());
        pager->setScrollEnabled(false);
        page->setContentSize({0, 2000});
        page->setContentOffset({0, 100});
        window = showInWindow(root);

        gallery->setPictures(std::move(pictures));
        page->addSubview(gallery->view());
        gallery->layoutGalleryWithFullscreenSize(Device::screenSize());
        // The frame is given in the page's coordinates: x is 150 - 50 = 100 because of the pager's
        // left edge, and y is 200 - 30 + 100 = 270 because of its top and the scrolled offset.
        gallery->setFrameForPictureStack(kStack.offsetBy(-50, 70));
    }

    static std::vector<ImageProtocolPtr> samplePictures(size_t count)
    {
        std::vector<ImageProtocolPtr> pictures = TQGalleryViewController::createImageObjects();
        pictures.resize(count);
        return pictures;
    }

    TQGalleryImageViewController& picture(size_t index) const { return *gallery->images().at(index); }
    TQGalleryDisplayMode mode() const { return gallery->displayMode(); }

    // Members are built in this order before the constructor's body runs, so root must stay above
    // pager, and pager above page.
    ViewPtr root = make<View>(Rect::ofSize(Device::screenSize()));
    std::shared_ptr<ScrollView> pager = root->add<ScrollView>(Rect{50, 30, 900, 700});
    std::shared_ptr<ScrollView> page = pager->add<ScrollView>(Rect{0, 0, 900, 700});
    WindowPtr window;
    std::shared_ptr<TQGalleryViewController> gallery = make<TQGalleryViewController>();
};

// To a twentieth of a point.
inline bool isNear(Point a, Point b) { return (a - b).length() < 0.05f; }

inline bool isNear(const Rect& a, const Rect& b)
{
    return isNear(a.origin(), b.origin()) && isNear(Point{a.width, a.height}, Point{b.width, b.height});
}

} // namespace lumora
