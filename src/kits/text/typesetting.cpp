/*
 * Prepares ranges for truncation, decides whether a shadow shows, and registers and lists fonts.
 * createTruncatedLine strips the end of the range before it hands over to the typesetter. Fonts
 * that cannot be loaded are logged and otherwise passed over, so callers get no sign of the
 * failure.
 */
#include "kits/text/typesetting.h"

#include "platform/base/assert.h"
#include "platform/base/folders.h"
#include "platform/base/log.h"

#include <QDir>

#include <mutex>

namespace lumora {

// Only the end moves: "Wait... " goes from length 8 to 4. A range of nothing but such characters
// ends up empty at its old location.
Range withoutWhitespaceAndPunctuationAtEnd(const QString& text, Range range)
{
    const auto isStripped = [](QChar c) { return c.isSpace() || QStringView(u",.:;?!").contains(c); };
    // The length is tested first, so no character before the range is read.
    while (range.length > 0 && isStripped(text[range.end() - 1]))
        --range.length;
    return range;
}

std::optional<TypesetLine> createTruncatedLine(const Typesetter& typesetter, Range range, QChar token, float width)
{
    // The checks apply to the range as given; stripping may still leave it empty.
    LUMORA_ASSERT(width > 0, "Invalid paramater");
    LUMORA_ASSERT_PARAMETER(range.length > 0);
    LUMORA_ASSERT(!token.isNull(), "Missing truncationTokenString");
    return typesetter.createTruncatedLine(
        withoutWhitespaceAndPunctuationAtEnd(typesetter.text().string(), range), token, width);
}

// Without blur, an offset of (0, 2) shows nothing, while (1, 2) does.
bool showsUnderText(const Shadow& shadow)
{
    return shadow.color.alpha > 0 && (shadow.blurRadius > 0 || (shadow.offset.width > 0 && shadow.offset.height > 0));
}

const QStringList& QELFontHelper::bundledFonts()
{
    // The folder is read on the first call only, so files added later are not noticed. Case
    // counts: a name ending in .TTF is left out.
    static const QStringList names
        = QDir(resourceFolder()).entryList({"*.otf", "*.ttf"}, QDir::Files | QDir::CaseSensitive);
    return names;
}

void QELFontHelper::loadAllFontsInBundle()
{
    // Later calls do nothing, even for fonts that failed the first time.
    static std::once_flag once;
    std::call_once(once, [] {
        for (const QString& name : bundledFonts()) {
            if (!Font::registerFile(resourcePath(name)))
                LOG_ERROR("Failed to load font: %@", name);
        }
    });
}

void QELFontHelper::loadFontWithData(const QByteArray& data)
{
    if (!Font::registerData(data))
        LOG_ERROR("Failed to load font: %@", "the data is no font file");
}

// Calls back before it returns, once for each font name within its family.
void QELFontHelper::enumerateAllFonts(const std::function<void(const QString&, const QString&)>& callback)
{
    for (const QString& family : Font::familyNames()) {
        for (const QString& name : Font::fontNamesForFamily(family))
            callback(family, name);
    }
}

void QELFontHelper::logAllAvailableFonts()
{
    enumerateAllFonts([](const QString&, const QString& fontName) { LOG_INFO("%@", fontName); });
}

} // namespace lumora
