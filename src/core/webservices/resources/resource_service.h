// Single web resources by address: from the device if it has them, else downloaded once and kept.
#pragma once

#include "core/webservices/providers/resource_ws_provider.h"
#include "core/webservices/service.h"

namespace lumora {

class QELResourceService final {
public:
    // The stored bytes under the address's routes, if there are any.
    using LocalLookUp = std::function<std::optional<QByteArray>(const std::vector<QELAsset>& routes)>;

    static QELResourceService& instance();

    // The bytes arrive on a background queue. An empty answer is an error.
    QELServiceResponse<QByteArray> requestResourceAtUrl(const QString& url) const;
    // For an answer that turned out to be of no use. The next request downloads it anew.
    void removeStoredResourceAtUrl(const QString& url) const;

    // The stored object; then, unless that is enough, the downloaded one, whose bytes are stored under every route.
    template<typename T>
    QELServiceResponse<T> objectAtUrl(const QString& url, LocalLookUp localLookUp,
        std::function<bool(const T&)> isLocalObjectEnough, std::function<Result<T>(const QByteArray&)> map) const
    {
        return m_connectionRegister.multicastSignalForKey<T>(url, [=](const ProgressSubject& progress) {
            const auto download = std::make_shared<Download>(Download{url, progress});
            QELDataSource<T> source{
                [=] { return download->lookUp(localLookUp); }, map, [=] { return download->fetch(); }};
            const auto isEnough
                = [=](const T& stored) { return download->didDeliverStored(isLocalObjectEnough(stored)); };
            return QELService().dataObjectWithKey(url, std::move(source), isEnough, RemoteErrors::Report);
        });
    }

private:
    // The steps of one request that do not depend on the type of its object.
    struct Download {
        std::optional<QByteArray> lookUp(const LocalLookUp&) const;
        // Gives its argument back.
        bool didDeliverStored(bool isEnough);
        Signal<QELWSResponse> fetch() const;

        QString url;
        ProgressSubject progress;
        // A request is conditional only with a usable copy at hand.
        QELResourceWSProvider::StoredCopy storedCopy = QELResourceWSProvider::StoredCopy::Replace;
    };

    QELProgressConnectionRegister m_connectionRegister;
};

} // namespace lumora
