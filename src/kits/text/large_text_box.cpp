/*
 * The constructor does all the layout. It fills one shape after another, each from where the last
 * one stopped, until the text or the shapes run out, and then finds the links and their
 * rectangles. The other methods read these results, so drawing and hit testing lay nothing out
 * again.
 */
#include "kits/text/large_text_box.h"

#include "kits/text/typesetting.h"

#include <algorithm>

namespace lumora {

namespace {

float distanceBetween(Point point, Rect rect)
{
    // Clamping gives the nearest point of the rectangle, so a point inside is at distance 0. From
    // (110, 10) to a rectangle of 100 x 20 at the origin it is 10.
    const Point nearest{std::clamp(point.x, rect.minX(), rect.maxX()), std::clamp(point.y, rect.minY(), rect.maxY())};
    return (point - nearest).length();
}

void appendAll(std::vector<Rect>& all, const std::vector<Rect>& more)
{
    all.insert(all.end(), more.begin(), more.end());
}

} // namespace

QELLargeTextBox::QELLargeTextBox(AttributedString text, const PathQuery& pathQuery)
    : m_text(std::move(text))
{
    const WordWrapper wrapper{Typesetter(m_text)};
    while (auto shape = pathQuery(unsigned(m_paths.size()))) {
        // The range ends where the last stored path does, so each path has to be stored before the
        // next is made.
        QELTextPath path(wrapper, range().end(), std::move(*shape));
        // An empty path is dropped before it can widen the bounds. Going on would ask for the same
        // index again, as the number of paths has not grown.
        if (path.range().length == 0)
            break;
        m_pathBounds = m_pathBounds ? m_pathBounds->united(path.visibleBounds()) : path.visibleBounds();
        m_paths.push_back(std::move(path));
        if (!truncates())
            break;
    }
    // The links need the finished paths for their rectangles, so they come last.
    m_links = getLinks();
}

float QELLargeTextBox::amountOfTextNotTruncated() const
{
    // An empty text counts as fully shown, which also avoids 0 / 0. With 150 of 200 characters
    // laid out the result is 0.75.
    return m_text.isEmpty() ? 1 : float(range().length) / float(m_text.length());
}

std::vector<QELLargeTextBoxLink> QELLargeTextBox::getLinks() const
{
    std::vector<QELLargeTextBoxLink> links;
    for (const auto& [runRange, attributes] : m_text.runs()) {
        if (attributes.link.isEmpty())
            continue;
        // A change of font or colour within a link does not make it two.
        if (!links.empty() && links.back().url == attributes.link && links.back().range.end() == runRange.location)
            links.back().range.length += runRange.length;
        else
            links.push_back({runRange, attributes.link, {}, {}});
    }
    // The rectangles wait until the ranges are merged, so that they cover the whole link. A link
    // in the truncated part stays in the list with whatever rectangles the paths yield.
    for (QELLargeTextBoxLink& link : links) {
        link.rects = rectsForRange(link.range);
        for (const QELTextPath& path : m_paths)
            appendAll(link.drawnRects, path.drawnRectsForRange(link.range));
    }
    return links;
}

std::vector<Rect> QELLargeTextBox::rectsForRange(Range wanted) const
{
    std::vector<Rect> rects;
    for (const QELTextPath& path : m_paths)
        appendAll(rects, path.rectsForRange(wanted));
    return rects;
}

QELLargeTextBox::ClosestLink QELLargeTextBox::closestLinkToPoint(Point point) const
{
    ClosestLink closest;
    for (const QELLargeTextBoxLink& link : m_links) {
        for (const Rect& rect : link.drawnRects) {
            // The comparison is strict, which lets the earlier link win a tie. The drawn
            // rectangles are used because the point is measured from the box and not from a path.
            if (const float distance = distanceBetween(point, rect); distance < closest.distance)
                closest = {link.url, distance};
        }
    }
    return closest;
}

void QELLargeTextBox::drawAtPoint(QPainter& painter, Point point) const
{
    for (const QELTextPath& path : m_paths) {
        for (const QELTextPathLine& line : path.lines())
            line.lineRef.draw(painter, point + path.baselineStart(line));
    }
}

void QELLargeTextBox::drawAtPoint(QPainter& painter, Point point, const Shadow& shadow) const
{
    if (m_paths.empty() || !showsUnderText(shadow))
        return drawAtPoint(painter, point);
    QRectF ink;
    for (const QELTextPath& path : m_paths) {
        // Glyphs can reach beyond the typographic bounds of their line, so the area for the shadow
        // is gathered from the glyphs themselves.
        for (const QELTextPathLine& line : path.lines())
            ink |= line.lineRef.glyphBounds().toQt().translated((point + path.baselineStart(line)).toQt());
    }
    drawWithShadow(painter, Rect::fromQt(ink), shadow, [&](QPainter& target) { drawAtPoint(target, point); });
}

} // namespace lumora
