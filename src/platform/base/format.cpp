/*
 * Expands placeholders in one pass over the text. formatArguments() finds each placeholder and
 * picks its argument, whose format() then chooses a conversion that suits the type it holds,
 * whatever letter the text used. Inserted text is not searched again, so a percent sign in an
 * argument stays as it is.
 */
#include "platform/base/format.h"

#include <QRegularExpression>

#include <cmath>
#include <cstring>

namespace lumora {

namespace {

QString padded(const QString& text, const QString& options)
{
    // Only the width counts for text: "-10" pads on the right to 10 characters, "10.2" pads on the
    // left to 10, and no options give width 0. Longer text is not cut.
    const int width = options.section('.', 0, 0).toInt();
    return width < 0 ? text.leftJustified(-width) : text.rightJustified(width);
}

template<typename Number>
QString printed(const QString& conversion, Number number)
{
    // The conversion must end in a letter that fits Number, because asprintf() cannot check it.
    return QString::asprintf(qPrintable('%' + conversion), number);
}

} // namespace

QString FormatArgument::format(const QString& options, char conversion) const
{
    if (const auto* text = std::get_if<QString>(&m_value))
        return padded(*text, options);

    const bool wantsFraction = std::strchr("feg", conversion);
    if (const auto* integer = std::get_if<long long>(&m_value)) {
        if (wantsFraction)
            return printed(options + conversion, double(*integer));
        // The length is put back as "ll" to match long long: "05" with 'i' becomes "%05lld", so 42
        // prints as 00042.
        return printed(options + "ll" + (std::strchr("xX", conversion) ? conversion : 'd'), *integer);
    }

    const double number = std::get<double>(m_value);
    if (wantsFraction)
        return printed(options + conversion, number);
    if (std::strchr("@s", conversion))
        return padded(QString::number(number), options);
    // An integer conversion drops the fraction: 3.7 is cut to 3 first, since ".0f" alone would
    // round it to 4. A precision in the options is left out.
    return printed(options.section('.', 0, 0) + ".0f", std::trunc(number));
}

QString formatArguments(const QString& text, std::initializer_list<FormatArgument> arguments)
{
    static const QRegularExpression placeholder(
        R"(%%|%(?:([1-9])\$)?([-+0]*\d{0,3}(?:\.\d{1,2})?)(?:ll|l|z|q)?([@sdiuxXfeg]))");

    QString result;
    qsizetype copied = 0;
    size_t next = 0;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) {
        result += text.mid(copied, match.capturedStart() - copied);
        copied = match.capturedEnd();
        // Only "%%" matches without a conversion letter.
        if (!match.hasCaptured(3)) {
            result += '%';
            continue;
        }
        // Positions count from 1 and do not advance `next`: "%2$@ %@" takes the second argument,
        // then the first.
        const size_t index = match.hasCaptured(1) ? match.captured(1).toUInt() - 1 : next++;
        // A placeholder without an argument stays in the text as written.
        result += index < arguments.size()
            ? arguments.begin()[index].format(match.captured(2), match.captured(3)[0].toLatin1())
            : match.captured();
    }
    return result + text.mid(copied);
}

} // namespace lumora
