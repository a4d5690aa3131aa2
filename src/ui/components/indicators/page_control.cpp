/*
 * Lays out a close item and one dot per page as a centred row, and shows the current page by
 * swapping images. A new page count rebuilds the row, while a touch is turned into a page index,
 * highlighted and then reported to the delegate. Pages count from -1, the close item, so an item's
 * place in the vector is its page plus 1.
 */
#include "ui/components/indicators/page_control.h"

#include "kits/geometry/accessors.h"
#include "platform/ui/controls/image_view.h"

#include <algorithm>

namespace lumora {

namespace {

constexpr float kItemWidth = 8;
constexpr float kGap = 10;
constexpr float kTouchCell = kItemWidth + kGap;

Image itemImage(int page, bool highlighted)
{
    if (page == QELPageControl::kCloseItem)
        return Image::named(highlighted ? "gfx_pagecontrol_close_h.png" : "gfx_pagecontrol_close.png");
    return Image::named(highlighted ? "gfx_pagecontrol_active.png" : "gfx_pagecontrol_inactive.png");
}

} // namespace

void QELPageControl::setup()
{
    View::setup();
    buildRow();
}

void QELPageControl::buildRow()
{
    setUserInteractionEnabled(false);
    for (const auto& item : std::exchange(m_items, {}))
        item->removeFromSuperview();

    // The row is one item plus a cell per page. For 3 pages in a width of 320 it starts at (320 -
    // 8 - 54) / 2 = 129.
    float x = (frameWidth(this) - kItemWidth - kTouchCell * float(m_numberOfPages)) / 2;
    for (int page = kCloseItem; page < m_numberOfPages; ++page) {
        const auto& item = m_items.emplace_back(add<ImageView>(itemImage(page, false)));
        setFrameOrigin(item, {x, 0});
        x += frameWidth(item) + kGap;
    }
}

void QELPageControl::setNumberOfPages(int count)
{
    m_numberOfPages = std::max(count, 0);
    // Keeps the page inside the new count: page 4 becomes 2 when 3 pages are left. With no pages
    // it becomes -1, and the next positive count lifts it to 0 again.
    m_currentPage = std::min(std::max(m_currentPage, 0), m_numberOfPages - 1);
    if (count > 0)
        buildRow();
}

void QELPageControl::setCurrentPage(int current)
{
    if (m_numberOfPages == 0 || current < kCloseItem || current >= m_numberOfPages)
        return;
    m_currentPage = current;
    for (int page = kCloseItem; page < m_numberOfPages; ++page)
        m_items[page - kCloseItem]->setImage(itemImage(page, page == current));
}

void QELPageControl::touchesBegan(const Touches& touches)
{
    const auto delegate = m_delegate.lock();
    if (!delegate || m_numberOfPages == 0)
        return;
    const Rect grid = Rect::around(bounds().center(), {kTouchCell * float(m_numberOfPages), kTouchCell});
    const Point point = touches.front()->locationInView(this) - grid.origin();
    if (point.x < 0 || point.x > grid.width || point.y < 0 || point.y > grid.height)
        return;
    // Cells are 18 wide, so x = 40 gives page 2. The limit is for a touch exactly on the right
    // border, where 54 / 18 would give page 3 of 3.
    setCurrentPage(std::min(int(point.x / kTouchCell), m_numberOfPages - 1));
    delegate->pageControlPageDidChange(*this);
}

} // namespace lumora
