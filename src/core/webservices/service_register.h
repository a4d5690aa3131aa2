// Registers through which everyone who asks for the same thing shares one running request. Safe on any thread.
#pragma once

#include "core/webservices/service_response.h"

namespace lumora {

// The sharing behind both registers. It never looks into a value, so it is compiled once.
class SharedRequests final {
public:
    using Source = std::function<raw::Signal(const ProgressSubject&)>;
    struct Request {
        raw::Signal result;
        Signal<float> progress;
    };

    SharedRequests();

    // Requests for different types of value never meet, whatever their keys.
    template<typename T>
    Request join(const QString& key, std::function<Signal<T>(const ProgressSubject&)> source) const
    {
        static char typeTag;
        return join({key, &typeTag}, [source](const ProgressSubject& progress) { return source(progress).raw(); });
    }

private:
    using Key = std::pair<QString, const void*>;
    struct Table;
    class Entry;

    Request join(const Key&, Source) const;

    std::shared_ptr<Table> m_table;
};

class QELServiceRegister final {
public:
    // Each subscription joins the request that runs under the key, and first gets its newest value; or else it starts
    // one from `source`. The request is disposed when its last subscriber leaves.
    template<typename T>
    Signal<T> multicastSignalForKey(const QString& key, std::function<Signal<T>()> source) const
    {
        return Signal<T>::defer([requests = m_requests, key, source] {
            return Signal<T>(requests.join<T>(key, [source](const ProgressSubject&) { return source(); }).result);
        });
    }

private:
    SharedRequests m_requests;
};

class QELProgressConnectionRegister final {
public:
    // The same for downloads, whose progress is shared too. The response is bound to its download by this call.
    // An empty key gives a response that completes at once.
    template<typename T>
    QELServiceResponse<T> multicastSignalForKey(
        const QString& key, std::function<Signal<T>(const ProgressSubject&)> source) const
    {
        if (key.isEmpty())
            return {};
        auto request = m_requests.join<T>(key, std::move(source));
        return {Signal<T>(std::move(request.result)), std::move(request.progress)};
    }

private:
    SharedRequests m_requests;
};

} // namespace lumora
