// Turns the English keys in the code into the reader's Norwegian texts.
// The table is resources/QELCore.bundle/Localizable.strings.
#pragma once

#include "platform/base/format.h"

#include <QHash>

namespace lumora {

// Reads lines of the form `"key" = "text";` with the escapes \n, \t, \" and \\. Every other line is a comment.
QHash<QString, QString> parseStringTable(const QString& contents);

// The table's text for the key, or the key itself, with its placeholders still unfilled.
QString localizedFormat(const QString& key);

// The reader's text for an English key: QELLocalizedString("Loading page %i of %i", 3, 5). Any thread may call it.
template<class... Arguments>
QString QELLocalizedString(const QString& key, const Arguments&... arguments)
{
    return formatText(localizedFormat(key), arguments...);
}

} // namespace lumora
