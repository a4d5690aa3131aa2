/*
 * Builds the answers and settles which of them carry an entity tag: `document` goes through
 * `content`, which adds one, while `error` goes through `uncached`, which leaves it empty.
 */
#include "newsstand/http/reply.h"

namespace lumora::newsstand {

static const QString jsonType = QStringLiteral("application/json; charset=utf-8");

Reply Reply::content(const QByteArray& body, const QString& contentType)
{
    // The tag depends on the bytes alone, so an edited body gets a new tag.
    const auto digest = QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex();
    return {200, contentType, body, '"' + QString::fromLatin1(digest) + '"'};
}

Reply Reply::document(const QJsonObject& object)
{
    return content(QJsonDocument(object).toJson(QJsonDocument::Compact), jsonType);
}

Reply Reply::uncached(const QJsonObject& object, int status)
{
    return {status, jsonType, QJsonDocument(object).toJson(QJsonDocument::Compact)};
}

Reply Reply::error(int status, const QString& code) { return uncached({{"error", code}}, status); }

QString contentTypeOfFile(const QString& name)
{
    static const QHash<QString, QString> types{{"html", "text/html; charset=utf-8"}, {"css", "text/css; charset=utf-8"},
        {"js", "text/javascript; charset=utf-8"}, {"json", jsonType}, {"svg", "image/svg+xml"}, {"ttf", "font/ttf"},
        {"otf", "font/otf"}};
    // Only the text after the last dot counts, in its exact case: "a.min.js" is looked up as "js",
    // but "a.JS" gets the fallback.
    return types.value(name.section('.', -1), "application/octet-stream");
}

} // namespace lumora::newsstand
