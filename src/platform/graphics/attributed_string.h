// Text with fonts, colours, paragraph styles and links on ranges of it. Indexes count UTF-16 units.
#pragma once

#include "platform/base/color.h"
#include "platform/base/geometry.h"
#include "platform/graphics/font.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace lumora {

// The range between two positions, whatever their order.
constexpr Range rangeBetween(int a, int b) { return a < b ? Range{a, b - a} : Range{b, a - b}; }

// The units that both ranges hold; of length 0 when there are none.
Range intersection(Range, Range);

inline constexpr char16_t softHyphen = 0x00AD;
inline constexpr char16_t ellipsis = 0x2026;

// Whether the character ends a line wherever it stands.
inline bool isNewline(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

enum class TextAlignment { Left, Center, Right };

// How far along the spare width a line starts: 0, 0.5 or 1.
float flushFactor(TextAlignment);

enum class LineBreakMode {
    WordWrap,
    CharacterWrap,
    Clip, // Wraps at words; the last line runs on to the edge.
    TruncateTail, // Wraps at words; the last line ends in an ellipsis when text is left over.
};

struct ParagraphStyle {
    TextAlignment alignment = TextAlignment::Left;
    LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
    float lineHeightMultiple = 0; // 0 leaves the height alone, as do the two limits.
    float minimumLineHeight = 0;
    float maximumLineHeight = 0;
    float lineSpacing = 0;
    float paragraphSpacing = 0;
    float paragraphSpacingBefore = 0;
    float firstLineHeadIndent = 0;
    float headIndent = 0;
    float tailIndent = 0; // From the left edge when positive, else from the right edge.

    bool operator==(const ParagraphStyle&) const = default;
};

// Text without a font is set in Font(), and text without a colour is black.
struct TextAttributes {
    std::optional<Font> font{};
    std::optional<Color> color{};
    std::optional<ParagraphStyle> paragraphStyle{};
    float kerning = 0; // Points added after each character.
    QString link{};

    bool operator==(const TextAttributes&) const = default;
};

class AttributedString final {
public:
    struct Run {
        Range range;
        TextAttributes attributes;

        bool operator==(const Run&) const = default;
    };

    AttributedString() = default;
    explicit AttributedString(QString string, TextAttributes = {});

    const QString& string() const { return m_string; }
    int length() const { return int(m_string.size()); }
    bool isEmpty() const { return m_string.isEmpty(); }
    Range range() const { return {0, length()}; }

    // The runs cover the text in order, and neighbours differ. An empty text has none.
    const std::vector<Run>& runs() const { return m_runs; }

    // An index beyond either end gives the attributes at that end.
    const TextAttributes& attributesAt(int index) const;

    AttributedString substring(Range) const;

    void append(const AttributedString&);

    void editAttributes(Range, const std::function<void(TextAttributes&)>&);
    void setFont(Range, const Font&);
    void setColor(Range, const Color&);
    void setParagraphStyle(Range, const ParagraphStyle&);
    void setLink(Range, const QString&);

    // The text with the font, colour and paragraph style of `defaults` wherever it has none of its own.
    AttributedString withDefaults(const TextAttributes& defaults) const;

    // The text with its font sizes and paragraph distances multiplied. Kerning and the line height multiple stay.
    AttributedString scaled(double scale) const;

    bool operator==(const AttributedString&) const = default;

private:
    QString m_string;
    std::vector<Run> m_runs;
};

} // namespace lumora
