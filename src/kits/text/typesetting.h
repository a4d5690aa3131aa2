// Small tools that the text boxes share: truncation, the rule for shadows, and font registration.
#pragma once

#include "platform/graphics/shadow.h"
#include "platform/graphics/typesetter.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace lumora {

// The range without the whitespace and the marks , . : ; ? ! at its end.
Range withoutWhitespaceAndPunctuationAtEnd(const QString& text, Range);

// The range, so stripped, followed by exactly one token, and cut anywhere to fit the width.
// Nothing when the width cannot even hold the token. The width must be above 0 and the range not empty.
std::optional<TypesetLine> createTruncatedLine(const Typesetter&, Range, QChar token, float width);

// A text's shadow is drawn only in a visible colour, and when it is blurred or lies both below and to the right.
bool showsUnderText(const Shadow&);

class QELFontHelper final {
public:
    // The names of the .otf and .ttf files at the top of the resources.
    static const QStringList& bundledFonts();
    static void loadAllFontsInBundle();
    static void loadFontWithData(const QByteArray&);

    static void enumerateAllFonts(const std::function<void(const QString& familyName, const QString& fontName)>&);
    static void logAllAvailableFonts();
};

} // namespace lumora
