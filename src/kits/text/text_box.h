// A text laid out in a given size at one scale, and the search for the scale at which it fits best.
// Boxes are immutable, and may be made, shared and drawn on any thread.
#pragma once

#include "kits/text/text_hyphenator.h"
#include "kits/text/text_line.h"
#include "kits/text/text_penalty_system.h"
#include "platform/graphics/shadow.h"

#include <functional>
#include <memory>
#include <vector>

namespace lumora {

// A line that would touch the bottom of its box does not fit. Whoever lays a text out again at the height that it
// measured adds this much, or the last line would be lost.
inline constexpr float textRefitSlack = 0.01f;

class QELTextBox final {
public:
    static constexpr float maximumHeight = 1000;

    // The hyphenator may be null. Boxes made from one typesetter share the work of shaping its text.
    QELTextBox(const Typesetter& text, double scaleFactor, unsigned maxLines, Size, const QELTextHyphenator*);

    static Range rangeOfLines(const std::vector<QELTextLine>&);
    static Rect typographicBoundsForLines(const std::vector<QELTextLine>&, Size baseSize);

    // The text as it was given, unscaled.
    const AttributedString& attributedString() const { return m_text.text(); }
    const std::vector<QELTextLine>& lines() const { return m_lines; }
    float scaleFactor() const { return m_scaleFactor; }
    Size baseSize() const { return m_baseSize; }

    // Around all lines, from the top left corner of the box.
    Rect typographicBounds() const { return m_typographicBounds; }
    float typographicHeight() const { return m_typographicBounds.height - m_typographicBounds.y; }

    // A line that ends in an ellipsis counts as shown in full. An empty text is shown in full too.
    Range range() const { return rangeOfLines(m_lines); }
    bool truncates() const { return range().end() < attributedString().length(); }
    float amountOfTextNotTruncated() const;

    // Heights above the bottom of the box; 0 without lines.
    float firstBaseline() const { return m_lines.empty() ? 0 : m_lines.front().yPosition(); }
    float lastBaseline() const { return m_lines.empty() ? 0 : m_lines.back().yPosition(); }

    struct VisibleLines {
        float height = 0;
        int count = 0;
    };
    // The lines that lie wholly within a height from the top.
    VisibleLines heightForHeightConstraint(float height) const;

    void drawAtPoint(QPainter&, Point topLeft) const;
    void drawAtPoint(QPainter&, Point topLeft, const Shadow&) const;
    void forEachLineAtPoint(Point topLeft, const std::function<void(const QELTextLine&, Point baselineStart)>&) const;

    // For finding out why a text sits where it does.
    void drawOpticalBoundsForLinesAtPoint(QPainter&, Point topLeft) const;
    void drawGlyphPathBoundsForLinesAtPoint(QPainter&, Point topLeft) const;
    void drawTypographicBoundsForLinesAtPoint(QPainter&, Point topLeft) const;
    void drawTypographicGuidesForLinesAtPoint(QPainter&, Point topLeft) const;
    QString description() const;

private:
    Typesetter m_text;
    float m_scaleFactor;
    Size m_baseSize;
    std::vector<QELTextLine> m_lines;
    Rect m_typographicBounds;
};

using TextBoxPtr = std::shared_ptr<const QELTextBox>;

class QELTextBoxHelper final {
public:
    // The box with the lowest penalty among scales from the minimum to 1; never null.
    // Without a penalty system it is the box at scale 1. The hyphenator may be null too.
    static TextBoxPtr boxWithAttributedString(const AttributedString&, double minimumScaleFactor, unsigned maxLines,
        Size, const PenaltySystemPtr&, const TextHyphenatorPtr&);

    static TextBoxPtr boxWithScaleFactor(
        const AttributedString&, double scaleFactor, unsigned maxLines, Size, const TextHyphenatorPtr&);
};

} // namespace lumora
