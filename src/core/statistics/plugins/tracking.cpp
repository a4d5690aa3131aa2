/*
 * Works out which edition a publication id stands for, holds a page hit back until its delay has
 * passed, and turns a set of parameters into one HTTP request. A plug-in asks editionOf first,
 * builds its hit, and gives track a task that sends it later. The delay and the last key live in
 * the tracker, while hitUrl and sendHit keep no state. Both treat an empty address as nothing to
 * do.
 */
#include "core/statistics/plugins/tracking.h"

#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/queue.h"
#include "platform/net/http_client.h"

namespace lumora {

namespace {

constexpr double kDefaultDelaySeconds = 2;

double delaySecondsIn(const QJsonObject& configuration)
{
    // A text such as "1.5" is accepted as well as a number. A missing or unreadable value, or one
    // that is not finite, gives the default, and -3 becomes 0.
    bool isNumber = false;
    const double seconds = configuration["delaySeconds"].toVariant().toDouble(&isNumber);
    return isNumber && std::isfinite(seconds) ? std::max(seconds, 0.0) : kDefaultDelaySeconds;
}

} // namespace

bool isIssuePublishedToday(const QDateTime& issueDate)
{
    return issueDate.isValid() && issueDate.toLocalTime().date() >= Clock::currentDate().toLocalTime().date();
}

TrackedPublications::TrackedPublications(const QJsonObject& configuration)
    : m_feedPubId(configuration["feedPubId"].toString())
    , m_dailyPubId(configuration["dailyPubId"].toString())
    , m_recommendedPubId(configuration["recommendedPubId"].toString())
{
}

Edition TrackedPublications::editionOf(
    const QString& pubId, const QDateTime& issueDate, Qt::CaseSensitivity sensitivity) const
{
    // The check for an empty name comes first, or an empty pubId would match a publication that
    // the entry leaves out.
    const auto is = [&](const QString& named) { return !named.isEmpty() && named.compare(pubId, sensitivity) == 0; };
    if (is(m_feedPubId))
        return Edition::NewsFeed;
    if (is(m_dailyPubId))
        return isIssuePublishedToday(issueDate) ? Edition::TodaysIssue : Edition::EarlierIssue;
    return is(m_recommendedPubId) ? Edition::Recommended : Edition::Unknown;
}

DelayedTracker::DelayedTracker(const QJsonObject& configuration)
    : m_delaySeconds(delaySecondsIn(configuration))
{
}

void DelayedTracker::track(const QString& key, Task send)
{
    // The key stays set after its hit has gone out, so the same page is not counted twice in a
    // row. Opening A, B and A again within the delay sends one hit, for the last A.
    if (m_lastKey == key)
        return;
    m_pending.dispose();
    m_pending = mainQueue().after(m_delaySeconds, std::move(send));
    m_lastKey = key;
}

QString hitUrl(const QString& address, const HitParameters& parameters)
{
    if (address.isEmpty())
        return {};
    // QMap iterates in key order. With p=Hjem and s2=5, an address without a query gains
    // "?p=Hjem&s2=5", and one that has a query gains "&p=Hjem&s2=5". Just the values are escaped,
    // so keys must be fit for an address as they are.
    QStringList query;
    for (auto parameter = parameters.begin(); parameter != parameters.end(); ++parameter)
        query.append(parameter.key() + '=' + percentEscaped(parameter.value()));
    return address + (address.contains('?') ? '&' : '?') + query.join('&');
}

void sendHit(const QString& serviceName, const QString& url, const QString& userAgent)
{
    if (url.isEmpty())
        return;

    UrlRequest request;
    request.url = url;
    if (!userAgent.isEmpty())
        request.headers["User-Agent"] = userAgent;

    HttpCallbacks callbacks;
    callbacks.completion = [serviceName, url](const Result<UrlAnswer>& answer) {
        // An answer with a failing status carries no error of its own, so BadServerResponse stands
        // in for it in the log.
        if (!answer || !answer->response.isSuccess()) {
            LOG_INFO("[Tracking] %@ url: %@ Failed: %@", serviceName, url,
                answer ? urlError(UrlError::BadServerResponse) : answer.error());
        }
    };
    sendHttpRequest(std::move(request), std::move(callbacks));
}

} // namespace lumora
