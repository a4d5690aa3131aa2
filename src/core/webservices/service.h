// The base of the data services: the stored copy first, then the network, with one shared request for each key.
#pragma once

#include "core/webservices/service_register.h"
#include "platform/base/queue.h"

#include <optional>

namespace lumora {

// How a service gets at one data object. The hooks of a request run one at a time, on a serial queue of its own.
template<typename T>
struct QELDataSource {
    // The bytes of the stored copy, if there is one. May be left out.
    std::function<std::optional<QByteArray>()> localLookUp;
    // A failure without a domain is reported as serviceParseError().
    std::function<Result<T>(const QByteArray&)> map;
    // A fresh signal of at most one response. It completes without one when the stored copy is current.
    std::function<Signal<QELWSResponse>()> remoteSignal;
    // Runs for each object from the network before it is delivered. May be left out.
    std::function<void(const T&)> onMappedRemote;
};

enum class RemoteErrors { Report, IgnoreIfLocal };

// Values arrive on the request's queue. A one-shot request must not share its key with a subscription.
class QELService {
public:
    virtual ~QELService() = default;

    // The stored copy, then a fetch on every trigger. It never completes, and fails only before its first value.
    template<typename T>
    Signal<T> dataObjectWithSubscriptionKey(const QString& key, double interval, QELDataSource<T> source) const
    {
        return m_connectionRegister.multicastSignalForKey<T>(
            key, [interval, source = erased(std::move(source))] { return Signal<T>(subscription(interval, source)); });
    }

    // The stored copy, then one fetch unless that copy is enough. Without a test no stored copy is enough.
    template<typename T>
    Signal<T> dataObjectWithKey(const QString& key, QELDataSource<T> source,
        std::type_identity_t<std::function<bool(const T&)>> isLocalObjectEnough, RemoteErrors remoteErrors) const
    {
        const auto isEnough = [isLocalObjectEnough](const raw::Value& object) {
            return isLocalObjectEnough && isLocalObjectEnough(raw::unbox<T>(object));
        };
        return m_connectionRegister.multicastSignalForKey<T>(key,
            [=, source = erased(std::move(source))] { return Signal<T>(oneShot(source, isEnough, remoteErrors)); });
    }

    // Sends at once, whenever the app becomes active, and every `interval` seconds while it is; but never twice
    // within five seconds, or within the interval if that is shorter.
    static Signal<Unit> createTriggerSignal(double interval, const Queue& queue);

    const QELServiceRegister& connectionRegister() const { return m_connectionRegister; }

private:
    using ErasedSource = QELDataSource<raw::Value>;

    template<typename T>
    static ErasedSource erased(QELDataSource<T> source)
    {
        return {std::move(source.localLookUp),
            [map = std::move(source.map)](const QByteArray& data) -> Result<raw::Value> {
                auto object = map(data);
                if (!object)
                    return failure(std::move(object.error()));
                return raw::box<T>(std::move(*object));
            },
            std::move(source.remoteSignal),
            [onMapped = std::move(source.onMappedRemote)](const raw::Value& object) {
                if (onMapped)
                    onMapped(raw::unbox<T>(object));
            }};
    }

    static raw::Signal subscription(double interval, ErasedSource);
    static raw::Signal oneShot(ErasedSource, std::function<bool(const raw::Value&)> isEnough, RemoteErrors);

    QELServiceRegister m_connectionRegister;
};

} // namespace lumora
