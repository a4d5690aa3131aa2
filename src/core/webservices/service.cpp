/*
 * Joins a stored copy and a remote source into one stream of mapped objects. Each subscription
 * gets a ServiceRequest with a serial queue of its own, which delivers the stored copy first and
 * then fetches once per trigger. subscription() is triggered again by time and by the app becoming
 * active, while oneShot() fetches once or not at all. What was last delivered ties the steps
 * together: it decides whether a confirmed copy is sent again and whether a failure is worth
 * reporting.
 */
#include "core/webservices/service.h"

#include "core/foundation/errors.h"
#include "core/foundation/signal_extensions.h"
#include "platform/reactive/app_events.h"
#include "platform/reactive/operators.h"

namespace lumora {

namespace {

constexpr double longestQuietPeriod = 5;

// The steps of one shared request. They all run on its queue.
class ServiceRequest final : public std::enable_shared_from_this<ServiceRequest> {
public:
    using Source = QELDataSource<raw::Value>;

    static raw::Signal signal(Source source, std::function<void(ServiceRequest&)> run)
    {
        return [source = std::move(source), run = std::move(run)](const raw::Subscriber& subscriber) {
            const auto request = std::make_shared<ServiceRequest>(source, subscriber);
            // The work starts later on the queue, so a subscriber who has left by then is passed
            // over before the store is read.
            request->m_queue.async([request, run] {
                if (!request->m_subscriber.subscription().isDisposed())
                    run(*request);
            });
        };
    }

    ServiceRequest(Source source, raw::Subscriber subscriber)
        : m_source(std::move(source))
        , m_subscriber(std::move(subscriber))
    {
    }

    const Queue& queue() const { return m_queue; }

    // Gives what it delivered: nothing without a copy that maps, or when that copy has been delivered already.
    raw::Value deliverStoredCopy()
    {
        const auto data = m_source.localLookUp ? m_source.localLookUp() : std::nullopt;
        if (!data || data == m_deliveredData)
            return nullptr;
        // A copy that does not map is treated as missing, without an error, and the fetch is left
        // to bring a better one.
        const auto object = m_source.map(*data);
        if (!object)
            return nullptr;
        deliver(*object, *data);
        return *object;
    }

    // Fetches for every trigger, dropping the fetch before it, and ends with the last.
    void fetchOn(const Signal<Unit>& triggers, RemoteErrors remoteErrors)
    {
        // The callbacks keep this object alive. Once the first block on the queue has run, nothing
        // else holds it.
        const auto self = shared_from_this();
        const auto fetches = triggers | switchMap([self, remoteErrors] { return self->fetch(remoteErrors); });
        raw::relay(fetches.raw(), m_subscriber, {.onNext = [self](const raw::Value& response) {
            self->deliverResponse(raw::unbox<QELWSResponse>(response));
        }});
    }

private:
    Signal<QELWSResponse> fetch(RemoteErrors remoteErrors)
    {
        const auto self = shared_from_this();
        // New for each fetch, so an answer to an earlier trigger does not hide that this one
        // completed without a value.
        const auto isAnswered = std::make_shared<bool>(false);
        // The change of queue must come before the steps below, since they use m_deliveredData,
        // which has no lock.
        return m_source.remoteSignal() | deliverOn(m_queue)
            | doNext([isAnswered] { *isAnswered = true; })
            // The copy that the server has just confirmed may be newer than ours: other requests store it too.
            | doCompleted([self, isAnswered] {
                  if (!*isAnswered)
                      self->deliverStoredCopy();
              })
            | catchError([self, remoteErrors](const Error& error) {
                  // An ignored error becomes an empty fetch, so the triggers go on and the next
                  // one may succeed. Passed on, it would end the whole request.
                  const bool isIgnored = self->m_deliveredData && remoteErrors == RemoteErrors::IgnoreIfLocal;
                  return isIgnored ? Signal<QELWSResponse>::empty() : Signal<QELWSResponse>::fail(error);
              });
    }

    void deliverResponse(const QELWSResponse& response)
    {
        if (const auto object = m_source.map(response.data)) {
            // The source hears of the object before the subscriber does. Unlike a stored copy, an
            // answer is delivered even if its bytes are the same as last time.
            m_source.onMappedRemote(*object);
            deliver(*object, response.data);
        } else if (!m_deliveredData) {
            // An answer that does not map is an error only while the subscriber has nothing;
            // otherwise it is dropped and the earlier object stands. A mapper's error without a
            // domain is replaced by the general one.
            m_subscriber.error(object.error().domain.isEmpty() ? serviceParseError() : object.error());
        }
    }

    void deliver(const raw::Value& object, const QByteArray& data)
    {
        // Noted for stored and fetched objects alike, as deliverStoredCopy compares with it and
        // the error handling asks whether it is set.
        m_deliveredData = data;
        m_subscriber.next(object);
    }

    const Source m_source;
    const raw::Subscriber m_subscriber;
    const Queue m_queue = Queue::serial("no.qel.service.request");
    // Empty until the first delivery, and used only on m_queue.
    std::optional<QByteArray> m_deliveredData;
};

} // namespace

Error serviceParseError()
{
    return eee_errorWithDomain("QELServouce", 1, "Could not parse data", "Probably corrupt data", "Try again later");
}

Signal<Unit> QELService::createTriggerSignal(double seconds, const Queue& queue)
{
    const auto whileActive = filter([] { return applicationState().get() == ApplicationState::Active; });
    // The single value at the end is not filtered, so the first fetch happens even if the app is
    // not active; the timer and the activation count only while it is. The quiet period follows
    // the interval up to the limit: 2 seconds gives 2, 60 gives 5.
    return merge(interval(seconds, queue) | whileActive, kApplicationDidBecomeActiveNotification.signal() | whileActive,
               Signal<Unit>::just({}))
        | deliverOn(queue) | hxs_quietPeriod(std::min(seconds, longestQuietPeriod));
}

raw::Signal QELService::subscription(double interval, ErasedSource source)
{
    return ServiceRequest::signal(std::move(source), [interval](ServiceRequest& request) {
        // This comes before the fetches, so that a failure of the first one can already be ignored
        // in favour of the copy.
        request.deliverStoredCopy();
        request.fetchOn(createTriggerSignal(interval, request.queue()), RemoteErrors::IgnoreIfLocal);
    });
}

raw::Signal QELService::oneShot(
    ErasedSource source, std::function<bool(const raw::Value&)> isEnough, RemoteErrors remoteErrors)
{
    return ServiceRequest::signal(
        std::move(source), [isEnough = std::move(isEnough), remoteErrors](ServiceRequest& request) {
            const auto stored = request.deliverStoredCopy();
            // An empty trigger signal ends the request without a fetch. If no stored copy was
            // delivered, isEnough is not asked and the fetch goes ahead.
            request.fetchOn(stored && isEnough(stored) ? Signal<Unit>::empty() : Signal<Unit>::just({}), remoteErrors);
        });
}

} // namespace lumora
