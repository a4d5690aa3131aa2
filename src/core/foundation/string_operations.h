// Small operations on texts and addresses.
#pragma once

#include <QStringList>
#include <QUrl>

#include <optional>
#include <vector>

namespace lumora {

// Escapes everything but ASCII letters, digits and - . _ ~
QString urlEncode(const QString&);
// Nothing when an escape is malformed or the escapes are not UTF-8. A plus sign stays a plus sign.
std::optional<QString> urlDecode(const QString&);
// What follows the host and the one character after it; empty when there is no such thing.
QString stringAfterHost(const QUrl&);

enum class Quoting { Plain, Quoted };
QString createCommaSeparatedString(const QStringList&);
QString createCommaSeparatedString(const std::vector<std::pair<QString, Quoting>>&);

QString upperCaseFirstLetterString(const QString&);
// The characters as a reader counts them: a letter and its combining accent are one.
QStringList splitString(const QString&);

QString substringFromIndexCountingBackwards(const QString&, qsizetype count);
QString substringToIndexCountingBackwards(const QString&, qsizetype count);
QString substringFromIndex(const QString&, qsizetype start, qsizetype dropLast);

QString pointerAsString(const void*);
QString hexadecimalString(const QByteArray&);

} // namespace lumora
