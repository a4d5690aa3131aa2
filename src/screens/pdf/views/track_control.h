// The scrolling strip of the page bar, which knows where each thumbnail lies and marks what is being read.
// Page 1 stands alone, and the others in pairs that touch.
#pragma once

#include "platform/base/device.h"
#include "platform/ui/scrolling/scroll_view.h"

namespace lumora {

class ImageView;

struct TolvoMainPagebarSizes {
    static float forDevice(float onTablet) { return isTablet() ? onTablet : onTablet / 2; }

    float thumbSmallGap = forDevice(13);
    float thumbSmallHeight = forDevice(215);
    float pageNumberWidth = forDevice(74);
    float pageNumberHeight = 22;
    float sliderHeight = forDevice(40);
    float scrollSliderGap = forDevice(4);
    float topScrollGap = forDevice(30);
};

class TolvoTrackControl final : public ScrollView {
public:
    TolvoTrackControl(const Rect& frame, float previewPageWidth, int lastPage);

    Rect thumbnailFrame(int page) const;
    Rect captionFrame(int page) const;
    // The gap before a page counts as that page.
    int pageAt(float x) const;
    // The pages between those offsets and a few more, with no regard for which pages there are.
    std::pair<int, int> pagesAround(float minX, float maxX) const;

    // Frames the page's spread. A strip that is not visible also scrolls there.
    void setStrokePage(int page);
    Rect markerFrame() const;
    bool isVisible() const { return m_isVisible; }
    void setIsVisible(bool isVisible) { m_isVisible = isVisible; }

protected:
    void setup() override;

private:
    const TolvoMainPagebarSizes m_sizes;
    const float m_previewPageWidth;
    const int m_lastPage;
    std::shared_ptr<ImageView> m_strokeTrackImage;
    bool m_isVisible = false;
};

} // namespace lumora
