// What the newsstand answers to one request.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace lumora::newsstand {

struct Reply {
    int status = 200;
    QString contentType;
    QByteArray body;
    QString entityTag; // Empty for what must never be cached.
    bool isCutOff = false;

    // These two are tagged with a digest of the body.
    static Reply content(const QByteArray& body, const QString& contentType);
    static Reply document(const QJsonObject& object);

    static Reply uncached(const QJsonObject& object, int status = 200);
    static Reply error(int status, const QString& code);
    static Reply notFound() { return error(404, "not_found"); }
};

QString contentTypeOfFile(const QString& name);

} // namespace lumora::newsstand
