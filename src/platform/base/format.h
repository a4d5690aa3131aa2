// Fills the placeholders of the app's texts: formatText("%@ has %i articles", title, count).
//
// Knows "%@", "%s", the integer and floating-point conversions with flags, width and precision, positions ("%2$@")
// and "%%". The argument's own type decides how it is read, so a text that does not match its arguments is harmless.
#pragma once

#include "platform/base/error.h"

#include <QUrl>

#include <concepts>
#include <initializer_list>
#include <string>
#include <variant>

namespace lumora {

class FormatArgument {
public:
    FormatArgument(QString text)
        : m_value(std::move(text))
    {
    }
    FormatArgument(const char* text)
        : m_value(QString::fromUtf8(text))
    {
    }
    FormatArgument(const std::string& text)
        : m_value(QString::fromStdString(text))
    {
    }
    FormatArgument(const QByteArray& text)
        : m_value(QString::fromUtf8(text))
    {
    }
    FormatArgument(const QUrl& url)
        : m_value(url.toString(QUrl::FullyEncoded | QUrl::RemovePassword))
    {
    }
    FormatArgument(const Error& error)
        : m_value(error.toString())
    {
    }
    template<std::floating_point T>
    FormatArgument(T number)
        : m_value(double(number))
    {
    }
    template<typename T>
        requires std::integral<T> || std::is_enum_v<T>
    FormatArgument(T number)
        : m_value(static_cast<long long>(number))
    {
    }

    // `options` is what stands between the percent sign and the conversion letter.
    QString format(const QString& options, char conversion) const;

private:
    std::variant<QString, long long, double> m_value;
};

QString formatArguments(const QString& text, std::initializer_list<FormatArgument> arguments);

template<typename... Arguments>
QString formatText(const QString& text, const Arguments&... arguments)
{
    return formatArguments(text, {FormatArgument(arguments)...});
}

} // namespace lumora
