// One line of a text box: its glyphs, the characters it stands for, its place, and how its end falls in a word.
#pragma once

#include "platform/graphics/typesetter.h"

namespace lumora {

class QELTextLine final {
public:
    enum class Hyphenation {
        None = 0, // The line ends the text, or ends at whitespace.
        AfterHyphen = 1, // It ends with a hyphen or a dash that more of the word follows.
        AfterSoftHyphen = 2,
        InsideWord = 3,
    };

    // The range may hold more than the glyphs show: the spaces after them, or what an ellipsis replaced.
    QELTextLine(TypesetLine, Range lineRange);

    static Hyphenation determineHyphenationByLineRange(Range, const Typesetter&);

    const TypesetLine& lineRef() const { return m_line; }
    // The whole scaled text that the line is part of.
    const AttributedString& attributedString() const { return m_line.typesetter().text(); }
    Range range() const { return m_range; }

    float ascent() const { return m_line.ascent(); }
    float descent() const { return m_line.descent(); }
    float leading() const { return m_line.leading(); }
    float width() const { return m_line.width(); }
    float lineHeightMultiple() const;

    // From the start of the baseline, with y downwards. Optical bounds leave out the glyphs' side bearings.
    Rect typographicBounds() const;
    Rect glyphPathBounds() const { return m_line.glyphBounds(); }
    Rect opticalBounds() const;

    // From the left edge of the box, and the height of the baseline above the bottom of the box.
    float xPosition() const { return m_xPosition; }
    float yPosition() const { return m_yPosition; }
    void setPosition(float x, float y);

    bool consistsOfMultipleWords() const;
    Hyphenation hyphenation() const { return m_hyphenation; }
    bool hyphenates() const { return m_hyphenation != Hyphenation::None; }

    // Of a line that hyphenates: the whole word that its end cuts, and how much of the word comes before the cut.
    Range rangeOfHyphenatedWord() const;
    int indexOfHyphenationInWord() const { return m_range.end() - rangeOfHyphenatedWord().location; }

    // Ends in an ellipsis but keeps its range. The line itself when the width cannot hold an ellipsis.
    QELTextLine truncateToWidth(float width) const;
    // The replaced character is left for the next line. The line itself when it has no other character.
    QELTextLine replaceLastCharWithHyphen() const;

    QString description() const;

private:
    QELTextLine replacedBy(TypesetLine, Range) const;

    TypesetLine m_line;
    Range m_range;
    Hyphenation m_hyphenation;
    float m_xPosition = 0;
    float m_yPosition = 0;
};

} // namespace lumora
