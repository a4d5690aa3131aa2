// Cuts a text into the lines of one box. A word that the width cuts in two moves to the next line if it fits there,
// and is hyphenated if not. When text is left over, the last line ends in an ellipsis.
#pragma once

#include "kits/text/text_line.h"

#include <vector>

namespace lumora {

class QELTextHyphenator;

class QELTextLineManager final {
public:
    // The text is given unscaled. The hyphenator may be null; if not, it must outlive the manager.
    QELTextLineManager(const Typesetter& text, double scaleFactor, unsigned maxLines, Size, const QELTextHyphenator*);

    // From top to bottom. None when the box has no width, or no room for the first.
    std::vector<QELTextLine> lines() const;

private:
    QELTextLine createLineWithStartIndex(int start) const;
    QELTextLine createLineWithRange(Range) const;
    QELTextLine resolveCutWord(const QELTextLine&) const;
    QELTextLine createHyphenatedLineFromLine(const QELTextLine&) const;

    float yPositionForLine(const QELTextLine&, const QELTextLine* previous) const;
    float xPositionForLine(const QELTextLine&) const;
    bool canFitLine(const QELTextLine&, const QELTextLine* previous) const;
    bool gotMoreTextAfterRange(Range) const;

    Typesetter m_typesetter;
    unsigned m_maxNumberOfLines;
    Size m_size;
    const QELTextHyphenator* m_hyphenator;
};

} // namespace lumora
