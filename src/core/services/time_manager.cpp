/*
 * Keeps a measured difference between the server's clock and the device's and applies it to dates.
 * After prepare(), launch, activations and a timer lead to requests; a measurement is stored and
 * then set in timeInfo, from which the corrected dates are computed at each call. A failed request
 * leaves the previous measurement in force.
 */
#include "core/services/time_manager.h"

#include "core/foundation/date_texts.h"
#include "core/webservices/endpoint_provider.h"
#include "core/webservices/providers/ws_provider.h"
#include "platform/base/clock.h"
#include "platform/base/never_destroyed.h"
#include "platform/base/user_defaults.h"
#include "platform/reactive/app_events.h"
#include "platform/reactive/operators.h"

namespace lumora {

namespace {

constexpr const char* kStoreKey = "QELTimeManagerInfoStoreKey";
constexpr double kSyncInterval = 16 * 60 * 60;
constexpr double kTriggerThrottle = 5;

// Missing values read as 0, so before the first measurement dates come out unchanged.
QELTimeInfo readUpInfo()
{
    const QJsonValue stored = UserDefaults::standard().value(kStoreKey);
    return {stored["diff"].toDouble(), stored["maximumNetworkMiss"].toDouble()};
}

void saveInfo(const QELTimeInfo& info)
{
    UserDefaults::standard().set(
        kStoreKey, QJsonObject{{"diff", info.diff}, {"maximumNetworkMiss", info.maximumNetworkMiss}});
}

Signal<Unit> createSyncSignal()
{
    return merge(Signal<Unit>::just({}), kApplicationDidBecomeActiveNotification.signal(), interval(kSyncInterval))
        | throttle(kTriggerThrottle);
}

// Completes without a value when the request fails or the answer is no date.
Signal<QELTimeInfo> createSignalForFetchingServerDate()
{
    const auto url = QELEndpointProvider::urlForEndpointNamed("time");
    if (!url)
        return {};
    UrlRequest request;
    request.url = *url;
    // A cached answer would carry an old date and be taken for a clock that is behind.
    request.cachePolicy = CachePolicy::IgnoreLocalCache;

    const auto measure = [sentAt = Clock::now()](const QELWSTextResponse& response) {
        const QDateTime serverDate = dateWithISO8601String(response.data.value_or(QString()));
        if (!serverDate.isValid())
            return Signal<QELTimeInfo>::empty();
        // The difference is positive when the server is ahead: 12:00:08.5 against the device's
        // 12:00:05 gives 3.5.
        return Signal<QELTimeInfo>::just({Clock::currentDate().msecsTo(serverDate) / 1000.0, Clock::now() - sentAt});
    };
    // Errors are dropped inside the flatMap; one that got out would end the synchronization.
    return QELWSProvider::signalForUTF8StringRequest(request) | flatMap(measure) | ignoreErrors();
}

// addSecs() takes whole seconds, so a shift of 1.25 is made as 1250 milliseconds.
QDateTime movedBy(const QDateTime& date, double seconds) { return date.addMSecs(qRound64(seconds * 1000)); }

} // namespace

QELTimeManager& QELTimeManager::shared() { return neverDestroyed<QELTimeManager>(); }

void QELTimeManager::prepare()
{
    std::call_once(m_prepared, [this] {
        // Set before the first request, so that dates are corrected while the server has not
        // answered.
        timeInfo.set(readUpInfo());
        startSynchronizing();
    });
}

QDateTime QELTimeManager::correctedDateUpper() const { return correctedUpperDateForDate(Clock::currentDate()); }

QDateTime QELTimeManager::correctedDateLower() const { return correctedLowerDateForDate(Clock::currentDate()); }

QDateTime QELTimeManager::correctedUpperDateForDate(const QDateTime& date) const
{
    return movedBy(date, timeInfo.get().diff);
}

QDateTime QELTimeManager::correctedLowerDateForDate(const QDateTime& date) const
{
    // One copy, so that both numbers come from the same measurement.
    const QELTimeInfo info = timeInfo.get();
    return movedBy(date, info.diff - info.maximumNetworkMiss);
}

void QELTimeManager::startSynchronizing()
{
    createSyncSignal() | flatMap([] { return createSignalForFetchingServerDate(); })
        | subscribe(m_lifetime, [this](const QELTimeInfo& info) {
              saveInfo(info);
              timeInfo.set(info);
          });
}

} // namespace lumora
