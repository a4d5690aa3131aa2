/*
 * Places page thumbnails in a scrolling strip and turns offsets back into page numbers.
 * thumbnailFrame holds the layout rule, and the captions, the content size, the exact search in
 * pageAt and the marker build on it. pagesAround estimates from a mean distance instead, and so
 * has to change along with that rule.
 */
#include "screens/pdf/views/track_control.h"

#include "platform/ui/controls/image_view.h"

#include <cmath>

namespace lumora {

namespace {

constexpr float kCaptionGap = 11;
constexpr float kCaptionHeight = 15;
constexpr float kMarkerBorder = 6;
constexpr float kMarkerExtraHeight = 8;
constexpr Insets kMarkerCaps{6, 6, 6, 6};

} // namespace

TolvoTrackControl::TolvoTrackControl(const Rect& frame, float previewPageWidth, int lastPage)
    : ScrollView(frame)
    , m_previewPageWidth(previewPageWidth)
    , m_lastPage(lastPage)
{
}

void TolvoTrackControl::setup()
{
    ScrollView::setup();
    setAutoresizesSubviews(false);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setContentSize({thumbnailFrame(m_lastPage).maxX() + m_sizes.thumbSmallGap,
        m_sizes.thumbSmallHeight + 2 * m_sizes.scrollSliderGap});
    m_strokeTrackImage = add<ImageView>();
}

Rect TolvoTrackControl::thumbnailFrame(int page) const
{
    // The integer division gives both pages of a pair the same number of gaps. With a width of 100
    // and a gap of 13, page 2 runs from 126 to 226 and page 3 starts at 226.
    const int gapsBefore = page / 2 + 1;
    const float x = float(page - 1) * m_previewPageWidth + float(gapsBefore) * m_sizes.thumbSmallGap;
    return {x, m_sizes.scrollSliderGap, m_previewPageWidth, m_sizes.thumbSmallHeight};
}

Rect TolvoTrackControl::captionFrame(int page) const
{
    const Rect thumbnail = thumbnailFrame(page);
    return {thumbnail.x, thumbnail.maxY() + kCaptionGap, thumbnail.width, kCaptionHeight};
}

int TolvoTrackControl::pageAt(float x) const
{
    int page = 1;
    while (page < m_lastPage && x > thumbnailFrame(page).maxX())
        ++page;
    return page;
}

std::pair<int, int> TolvoTrackControl::pagesAround(float minX, float maxX) const
{
    // A pair has one gap for two pages. With a width of 100 and a gap of 13 the mean is 106.5, and
    // offsets 1000 to 2000 give pages 9 to 20, where 10 to 19 are really in view.
    const float meanDistance = m_sizes.thumbSmallGap / 2 + m_previewPageWidth;
    return {int(std::floor((minX - m_previewPageWidth) / meanDistance)) + 1, int(std::floor(maxX / meanDistance)) + 2};
}

void TolvoTrackControl::setStrokePage(int page)
{
    // Page 5 goes to 4, the first of its pair, and page 1 would go to 0 but for the max. A last
    // page with an even number has no partner.
    const int first = std::max(1, page - page % 2);
    const bool standsAlone = first == 1 || first == m_lastPage;
    const float width = (standsAlone ? 1 : 2) * m_previewPageWidth + 2 * kMarkerBorder;
    const float x = thumbnailFrame(first).x - kMarkerBorder;
    m_strokeTrackImage->setFrame({x, 0, width, m_sizes.thumbSmallHeight + kMarkerExtraHeight});
    m_strokeTrackImage->setImage(
        Image::named(standsAlone ? "gfx_pdf_Stroke2px_single.png" : "gfx_pdf_Stroke2px.png").resizable(kMarkerCaps));
    // Past its end, the strip would jump back at the first touch.
    if (!m_isVisible)
        setContentOffset({std::min(x, maximumContentOffset().x), 0}, false);
}

Rect TolvoTrackControl::markerFrame() const { return m_strokeTrackImage->frame(); }

} // namespace lumora
