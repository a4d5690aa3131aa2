// Secrets, kept by the desktop's Secret Service. Where none runs they last for this run only, with one warning.
#pragma once

#include "platform/base/error.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <mutex>
#include <optional>

namespace lumora {

// Safe on any thread. The calls wait for the service, but each secret is fetched from it only once.
class Keychain final {
public:
    static Keychain& shared();

    // Nothing when there is no such secret or the service will not give it out.
    std::optional<QByteArray> read(const QString& service, const QString& account);

    // When these fail, the change still holds for the rest of this run.
    Result<> write(const QString& service, const QString& account, const QByteArray& secret);
    Result<> remove(const QString& service, const QString& account);

private:
    bool hasService();

    std::mutex m_mutex;
    std::optional<bool> m_hasService;
    std::map<std::pair<QString, QString>, std::optional<QByteArray>> m_known;
};

} // namespace lumora
