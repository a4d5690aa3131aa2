// The identity of stored assets and pictures: the MD5 of their address, as 32 lower-case hexadecimal digits.
#pragma once

#include <QString>
#include <QUrl>

namespace lumora {

struct QELOfflineHelper {
    // Only the text before the first NUL character counts.
    static QString md5(const QString& text);
    static QString md5HashForUrlString(const QString& url) { return md5(url); }
    // QUrl normalises what it is given, so prefer the original text wherever it is at hand.
    static QString md5HashForUrl(const QUrl& url);
};

} // namespace lumora
