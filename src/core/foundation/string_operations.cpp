/*
 * Escapes and unescapes address text, and joins, splits and cuts strings, mostly through single Qt
 * calls. The functions keep no state between calls, apart from one constant pattern.
 */
#include "core/foundation/string_operations.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBoundaryFinder>

namespace lumora {

QString urlEncode(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

std::optional<QString> urlDecode(const QString& text)
{
    // Percent decoding reports no error for a broken escape such as "%G1" or a lone "%", so these
    // are looked for beforehand.
    static const QRegularExpression malformedEscape("%(?![0-9A-Fa-f]{2})");
    if (text.contains(malformedEscape))
        return std::nullopt;
    // Stateless makes a sequence cut off at the end, such as "%C3" alone, count as an error. The
    // error can be asked for only after the conversion to QString has run.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder(QByteArray::fromPercentEncoding(text.toUtf8()));
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

QString stringAfterHost(const QUrl& url)
{
    const QString host = url.host(QUrl::FullyEncoded);
    const QString text = url.toString(QUrl::FullyEncoded);
    return host.isEmpty() ? QString() : text.mid(text.indexOf(host, url.scheme().size()) + host.size() + 1);
}

QString createCommaSeparatedString(const QStringList& texts) { return texts.join(", "); }

QString createCommaSeparatedString(const std::vector<std::pair<QString, Quoting>>& entries)
{
    QStringList texts;
    for (const auto& [text, quoting] : entries)
        texts += quoting == Quoting::Quoted ? '\'' + text + '\'' : text;
    return createCommaSeparatedString(texts);
}

QString upperCaseFirstLetterString(const QString& text) { return text.left(1).toUpper() + text.mid(1); }

QStringList splitString(const QString& text)
{
    QStringList characters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // At the end the finder answers -1, which stops the loop; an empty text gives an empty list.
    for (qsizetype start = 0; finder.toNextBoundary() > start; start = finder.position())
        characters += text.mid(start, finder.position() - start);
    return characters;
}

QString substringFromIndexCountingBackwards(const QString& text, qsizetype count) { return text.right(count); }

QString substringToIndexCountingBackwards(const QString& text, qsizetype count)
{
    // chopped() must not get more than the length, hence the limit: dropping 5 from "abc" gives an
    // empty text.
    return text.chopped(std::min(count, text.size()));
}

QString substringFromIndex(const QString& text, qsizetype start, qsizetype dropLast)
{
    // The start is cut first: "abcdef" with 1 and 2 becomes "bcdef", then "bcd".
    return substringToIndexCountingBackwards(text.mid(start), dropLast);
}

QString pointerAsString(const void* pointer) { return QString::asprintf("%p", pointer); }

QString hexadecimalString(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex()); }

} // namespace lumora
