// A text that flows through a series of shapes, as through columns, and the links in it. Immutable once made.
#pragma once

#include "kits/text/text_path.h"

#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace lumora {

struct QELLargeTextBoxLink {
    Range range;
    QString url;
    std::vector<Rect> rects; // Each is measured within its own path, as QELTextPath::rectsForRange() says.
    std::vector<Rect> drawnRects; // Where they are when the box is drawn at the origin.
};

class QELLargeTextBox final {
public:
    // Gives the shape with that index, or nothing when there are no more.
    using PathQuery = std::function<std::optional<QPainterPath>(unsigned index)>;

    // Asks only for as many shapes as the text needs. One that takes no text ends the flow.
    QELLargeTextBox(AttributedString, const PathQuery&);

    const AttributedString& attributedString() const { return m_text; }
    const std::vector<QELTextPath>& paths() const { return m_paths; }
    const std::vector<QELLargeTextBoxLink>& links() const { return m_links; }

    Range range() const { return {0, m_paths.empty() ? 0 : m_paths.back().range().end()}; }
    bool truncates() const { return range().end() < m_text.length(); }
    float amountOfTextNotTruncated() const;

    // Nothing when no shape took any text.
    std::optional<Rect> pathBounds() const { return m_pathBounds; }
    std::optional<Rect> typographicBounds() const { return m_pathBounds; }
    float typographicHeight() const { return m_pathBounds ? m_pathBounds->height : 0; }

    std::vector<Rect> rectsForRange(Range) const;

    struct ClosestLink {
        QString url; // Empty when no link is laid out.
        float distance = std::numeric_limits<float>::max();
    };
    // The point is measured from where the box is drawn. Of links equally far away, the first in the text wins.
    ClosestLink closestLinkToPoint(Point) const;

    void drawAtPoint(QPainter&, Point) const;
    void drawAtPoint(QPainter&, Point, const Shadow&) const;

private:
    std::vector<QELLargeTextBoxLink> getLinks() const;

    AttributedString m_text;
    std::vector<QELTextPath> m_paths;
    std::optional<Rect> m_pathBounds;
    std::vector<QELLargeTextBoxLink> m_links;
};

} // namespace lumora
