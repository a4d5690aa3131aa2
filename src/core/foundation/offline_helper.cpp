/*
 * Hashes text as UTF-8 with MD5; a QUrl is hashed in its fully encoded form.
 */
#include "core/foundation/offline_helper.h"

#include "core/foundation/string_operations.h"

#include <QCryptographicHash>

namespace lumora {

QString QELOfflineHelper::md5(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // qstrlen stops at the first NUL byte, so "ab\0cd" hashes like "ab".
    return hexadecimalString(
        QCryptographicHash::hash(bytes.first(qstrlen(bytes.constData())), QCryptographicHash::Md5));
}

QString QELOfflineHelper::md5HashForUrl(const QUrl& url) { return md5(url.toString(QUrl::FullyEncoded)); }

} // namespace lumora
