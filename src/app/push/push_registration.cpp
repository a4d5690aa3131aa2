#include "app/push/push_registration.h"

#include "core/webservices/providers/ws_provider.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/log.h"

#include <QFile>
#include <QRandomGenerator>

namespace lumora {

namespace {

constexpr qsizetype kTokenLength = 32;

QByteArray randomToken()
{
    quint32 words[kTokenLength / sizeof(quint32)];
    QRandomGenerator::system()->fillRange(words);
    return {reinterpret_cast<const char*>(words), kTokenLength};
}

void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& token)
{
    LOG_INFO("[PUSH] Will try to register pushtoken");
    QELPushWSProvider::instance().reportPushToken(pushTokenText(token), [](const Result<>& result) {
        // The error's texts may quote the address, which holds the token.
        if (result)
            LOG_INFO("[PUSH] Did register pushtoken");
        else
            LOG_INFO("[PUSH] Could not register pushtoken, error: %@ %i", result.error().domain, result.error().code);
    });
}

} // namespace

Result<QByteArray> deviceToken()
{
    const QString folder = applicationSupportFolder() + "/Push";
    const QString path = folder + "/token";
    if (auto stored = readFile(path); stored && stored->size() == kTokenLength)
        return stored;

    const QByteArray token = randomToken();
    return makeFolder(folder)
        .and_then([&]() -> Result<> {
            if (!QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
                return failure(lastFileError(folder));
            return replaceFile(path, token);
        })
        .map([&] { return token; });
}

QString pushTokenText(const QByteArray& token) { return QString::fromLatin1(token.left(kTokenLength).toHex()); }

void registerForRemoteNotifications()
{
    if (const auto token = deviceToken())
        didRegisterForRemoteNotificationsWithDeviceToken(*token);
    else
        LOG_INFO("[PUSH] Failed to get token, error: %@", token.error());
}

} // namespace lumora
