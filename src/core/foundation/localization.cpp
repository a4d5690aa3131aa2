/*
 * Reads the string table from disk and answers lookups from it. StringTable's constructor finds
 * the file, parseStringTable matches it line by line, and unescaped() turns each captured key and
 * text into its final form.
 */
#include "core/foundation/localization.h"

#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/never_destroyed.h"

#include <QRegularExpression>

namespace lumora {

namespace {

QString unescaped(QStringView text)
{
    QString result;
    for (qsizetype index = 0; index < text.size(); ++index) {
        QChar character = text[index];
        if (character == '\\') {
            // Needs a character after the backslash. The pattern in parseStringTable ensures that,
            // as it takes a backslash only together with the next character.
            character = text[++index];
            if (character == 'n')
                character = '\n';
            else if (character == 't')
                character = '\t';
        }
        result += character;
    }
    return result;
}

struct StringTable {
    StringTable()
    {
        const QString bundle = resourcePath("QELCore.bundle");
        const QString folder = QFileInfo(bundle).isDir() ? bundle : resourceFolder();
        // A file that can't be read gives an empty table, so every key is shown as it stands.
        texts = parseStringTable(QString::fromUtf8(readFile(folder + "/Localizable.strings").value_or(QByteArray())));
    }

    QHash<QString, QString> texts;
};

} // namespace

QHash<QString, QString> parseStringTable(const QString& contents)
{
    const QRegularExpression entry(R"re(^\s*"((?:[^"\\]|\\.)*)"\s*=\s*"((?:[^"\\]|\\.)*)"\s*;)re");
    QHash<QString, QString> texts;
    for (const QString& line : contents.split('\n')) {
        // A key that occurs twice keeps its last text.
        if (const auto match = entry.match(line); match.hasMatch())
            texts.insert(unescaped(match.capturedView(1)), unescaped(match.capturedView(2)));
    }
    return texts;
}

QString localizedFormat(const QString& key) { return neverDestroyed<StringTable>().texts.value(key, key); }

} // namespace lumora
