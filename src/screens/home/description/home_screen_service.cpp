/*
 * Joins the stored description and a conditional request to the server into one signal.
 * homeScreens() hands dataObjectWithKey() a local lookup, a parser, a remote signal and a test of
 * freshness. When the remote signal completes, didFetch() stamps the time that the test reads on
 * later calls. Two locks are in play: the one in shared() guards the instance pointer, and m_mutex
 * guards the stamp.
 */
#include "screens/home/description/home_screen_service.h"

#include "core/storage/storage_factory.h"
#include "core/webservices/endpoint_provider.h"
#include "core/webservices/providers/stored_response.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/reactive/operators.h"

namespace lumora {

namespace {

struct SharedService {
    std::mutex mutex;
    std::shared_ptr<QELHomeScreenService> service;
};

SharedService& shared()
{
    // The holder is made once and never deleted, so a thread that still runs while the program
    // exits does not meet a destroyed mutex.
    static auto* const holder = new SharedService;
    return *holder;
}

std::shared_ptr<QELHomeScreenStorage> currentStorage()
{
    return QELStorageFactory::instance()->homeScreenStorage<QELHomeScreenStorage>();
}

} // namespace

Result<> QELHomeScreenStorage::saveHomeScreen(const QByteArray& data, const StorageMeta& meta) const
{
    return saveContent(data, meta, path());
}

Result<QELStorageObject> QELHomeScreenStorage::loadHomeScreen() const { return loadContent(path()); }

Result<StorageMeta> QELHomeScreenStorage::loadHomeScreenMeta() const { return loadMeta(metaPath(path())); }

Signal<QELWSResponse> QELHomeScreenWSProvider::homeScreensWithStorage(
    std::shared_ptr<QELHomeScreenStorage> storage) const
{
    const auto load = [storage] {
        // A copy whose headers could not be read is logged but still passed on. A failed load goes
        // to storedResponse() as it is.
        const auto stored = storage->loadHomeScreen();
        if (stored && stored->metaError)
            LOG_ERROR("Could not load headers for home screen");
        return storedResponse(stored);
    };
    const auto store = [storage](const QELWSResponse& response) {
        if (!storage->saveHomeScreen(response.data, response.meta))
            LOG_ERROR("Could not save homescreen data");
    };
    // The closure takes a copy of the provider, so the request can still be made after this
    // provider is gone.
    return signalForDocument({load, mapsToDataObject, store},
        [provider = *this](const HttpHeaders& meta) { return provider.requestWithMeta(meta); });
}

Signal<QELWSResponse> QELHomeScreenWSProvider::signalForHomeScreensMeta(const HttpHeaders& meta) const
{
    const auto request = requestWithMeta(meta);
    return request ? signalForDataRequest(*request)
                   : Signal<QELWSResponse>::fail(errorWithRequestError(request.error()));
}

Result<UrlRequest> QELHomeScreenWSProvider::requestWithMeta(const HttpHeaders& meta) const
{
    return QELEndpointProvider::urlForEndpointNamed("homescreens").map([&](const QString& url) {
        return urlRequestWithURL(url, meta);
    });
}

std::shared_ptr<QELHomeScreenService> QELHomeScreenService::instance()
{
    const std::lock_guard lock(shared().mutex);
    if (!shared().service)
        shared().service.reset(new QELHomeScreenService);
    return shared().service;
}

void QELHomeScreenService::resetInstance()
{
    const std::lock_guard lock(shared().mutex);
    shared().service.reset();
}

Signal<HomeScreensPtr> QELHomeScreenService::homeScreens()
{
    // The closures hold the service, so a fetch under way can still stamp it after resetInstance()
    // has dropped the shared pointer.
    const auto self = shared_from_this();
    const QELDataSource<HomeScreensPtr> source{
        .localLookUp = []() -> std::optional<QByteArray> {
            const auto stored = currentStorage()->loadHomeScreen();
            return stored ? std::optional(stored->data) : std::nullopt;
        },
        .map = QELHomeScreens::fromData,
        .remoteSignal =
            [self] {
                return self->m_homeScreenProvider.homeScreensWithStorage(currentStorage())
                    | doCompleted([self] { self->didFetch(); });
            },
    };
    return dataObjectWithKey(
        "homescreen", source, [self](const HomeScreensPtr&) { return self->isLocalDataEnough(); },
        RemoteErrors::IgnoreIfLocal);
}

bool QELHomeScreenService::isLocalDataEnough() const
{
    const std::lock_guard lock(m_mutex);
    // An invalid date means that no fetch has completed. The interval is in seconds and the
    // difference in milliseconds: 900 becomes 900000, so a fetch at 12:00:00 is fresh at 12:14:59
    // and stale at 12:15:00.
    return m_lastFetched.isValid() && m_lastFetched.msecsTo(Clock::currentDate()) < kFreshnessInterval * 1000;
}

void QELHomeScreenService::didFetch()
{
    const std::lock_guard lock(m_mutex);
    m_lastFetched = Clock::currentDate();
}

} // namespace lumora
