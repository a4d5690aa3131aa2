/*
 * Runs one page's loads between the app, the engine's view in the item layer and the agent script
 * inside the page. A load of the app's goes through begin, which tells the client and keeps it in
 * m_load; the engine then asks about it in decideNavigation and reports in loadDidChange, and end
 * closes it. Loads that the page starts enter at allowsNavigation instead. The agent speaks
 * through marked console lines. Client calls may release the owner, so it is held for as long as
 * they run.
 */
#include "platform/web/engine/engine_page.h"

#include "platform/base/assert.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/log.h"
#include "platform/host/item_layer.h"
#include "platform/ui/controls/alert.h"
#include "platform/web/engine/engine.h"
#include "platform/web/engine/stored_content.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickWebEngineProfile>
#include <QUuid>
#include <QWebEngineNavigationRequest>
#include <QWebEngineScript>

namespace lumora {

namespace {

using EngineNavigation = QWebEngineNavigationRequest;

constexpr int kEngineAborted = -3;
constexpr qsizetype kMostAbandonedNavigations = 16;

QByteArray webResource(const QString& name)
{
    const auto contents = readFile(resourcePath("web/" + name));
    LUMORA_ASSERT(contents, "The resource web/%@ is missing", name);
    return *contents;
}

// Pages cannot guess it, so they cannot pass for the agent.
const QString& agentMark()
{
    static const QString mark = QUuid::createUuid().toString(QUuid::Id128);
    return mark;
}

// consoleDidPrint knows the agent's lines by the mark put in here. The agent runs in a world apart
// from the page's scripts, and callAgent has to name the same world to find it.
QWebEngineScript agentScript()
{
    QWebEngineScript script;
    script.setName("agent");
    script.setSourceCode(QString::fromUtf8(webResource("page_agent.js")).replace("%MARK%", agentMark()));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(true);
    return script;
}

std::shared_ptr<ItemLayer> makeEngineLayer(QObject* page)
{
    QQuickWebEngineProfile& profile = web::profile();
    static const QByteArray qml = webResource("web_page.qml");
    static const QVariant agent = QVariant::fromValue(agentScript());
    return make<ItemLayer>(qml,
        QVariantMap{{"page", QVariant::fromValue(page)}, {"agent", agent}, {"profile", QVariant::fromValue(&profile)}});
}

Error webError(WebError code)
{
    return {kWebErrorDomain, int(code),
        code == WebError::LoadInterrupted ? "The load was interrupted." : "The page's process has ended."};
}

// The numbers are the engine's network errors.
UrlError urlErrorFor(const QWebEngineLoadingInfo& info)
{
    // A certificate error is told by its domain, whatever its number. Other codes are looked up:
    // -105 gives CannotFindHost, and one that is not in the table gives Unknown.
    if (info.errorDomain() == QWebEngineLoadingInfo::CertificateErrorDomain)
        return UrlError::SecureConnectionFailed;
    static const QHash<int, UrlError> known{{kEngineAborted, UrlError::Cancelled}, {-6, UrlError::ResourceUnavailable},
        {-7, UrlError::TimedOut}, {-100, UrlError::ConnectionLost}, {-101, UrlError::ConnectionLost},
        {-102, UrlError::CannotConnectToHost}, {-105, UrlError::CannotFindHost}, {-106, UrlError::NotConnected},
        {-118, UrlError::TimedOut}, {-300, UrlError::BadUrl}, {-310, UrlError::TooManyRedirects}};
    return known.value(info.errorCode(), UrlError::Unknown);
}

// Both sides lose the "stored-" prefix first, so a load asked for as https still matches when the
// engine reports it as stored-https.
bool isSameAddress(const QUrl& a, const QUrl& b)
{
    return normalizedUrl(web::originalUrl(a)) == normalizedUrl(web::originalUrl(b));
}

} // namespace

EnginePage::EnginePage(Object& owner, WebPageClient& client)
    : m_owner(owner)
    , m_client(client)
    , m_layer(makeEngineLayer(this))
{
    m_layer->itemScale.signal() | subscribe(m_lifetime, [this] { applyZoom(); });
}

// The engine's view goes a little later, and must find nobody to call meanwhile.
EnginePage::~EnginePage() { setEngineProperty("page", QVariant::fromValue<QObject*>(nullptr)); }

QVariant EnginePage::engineProperty(const char* name) const { return m_layer->item().property(name); }

void EnginePage::setEngineProperty(const char* name, const QVariant& value)
{
    m_layer->item().setProperty(name, value);
}

void EnginePage::callEngine(const char* method) { QMetaObject::invokeMethod(&m_layer->item(), method); }

void EnginePage::applyZoom() { setEngineProperty("zoomFactor", double(m_layer->itemScale.get())); }

// The engine forgets both when a page moves to another process, and takes a colour only if it is a new one.
void EnginePage::applyAppearance()
{
    applyZoom();
    const int alpha = m_client.pageIsOpaque() ? 255 : 0;
    // This differs from both final colours, opaque 255 255 255 and 0 0 0 with alpha 0, so the next
    // line is a change even if the property already held the final one.
    setEngineProperty("backgroundColor", QColor(254, 254, 254, alpha));
    setEngineProperty("backgroundColor", alpha ? QColor(Qt::white) : QColor(Qt::transparent));
}

void EnginePage::load(const UrlRequest& request)
{
    m_lastRequest = request;
    navigate(request, NavigationType::Other);
}

void EnginePage::navigate(const UrlRequest& request, NavigationType type)
{
    const QUrl url(request.url);
    const auto again = [this, request] { navigate(request, NavigationType::Reload); };
    begin(request, type, url, again, [&] {
        if (!url.isValid() || url.isRelative())
            return end(failure(urlError(UrlError::BadUrl)));
        // The engine would say the same, but only after it has started a process for the page.
        if (url.isLocalFile() && (!web::isAllowedFile(url) || !QFile::exists(url.toLocalFile())))
            return end(failure(urlError(UrlError::ResourceUnavailable)));
        // The headers have to be waiting before the engine is given the address, for that starts
        // the request. They are dropped by end or by the next begin, so they do not go out with a
        // later load.
        m_waitingHeaders.add(web::sendHeadersWithNextRequest(request));
        setEngineProperty("url", url);
    });
}

void EnginePage::loadHtml(const QString& html, const QString& baseUrl)
{
    const auto again = [this, html, baseUrl] { loadHtml(html, baseUrl); };
    // The text is the app's own, and its base is not loaded, so nobody is asked.
    begin({}, NavigationType::Other, {}, again, [&] {
        QMetaObject::invokeMethod(&m_layer->item(), "loadHtml", Q_ARG(QString, html), Q_ARG(QUrl, QUrl(baseUrl)));
    });
}

void EnginePage::reload()
{
    // A load under way is repeated first, then one that failed, then a text, which has no address
    // to reload. The copy keeps the closure alive while begin replaces m_load, where it may have
    // been stored.
    if (const Task again = m_load ? m_load->again : m_retry ? m_retry : m_repeatShownLoad)
        return again();

    // The last request is used only if its page is still the one shown. After a link was followed,
    // its headers would belong to another address.
    const UrlRequest request = isSameAddress(QUrl(m_url), QUrl(m_lastRequest.url)) ? m_lastRequest : UrlRequest{m_url};
    const auto again = [this, request] { navigate(request, NavigationType::Reload); };
    begin(request, NavigationType::Reload, QUrl(m_url), again, [&] {
        if (m_url.isEmpty())
            return end(failure(urlError(UrlError::BadUrl)));
        m_waitingHeaders.add(web::sendHeadersWithNextRequest(request));
        callEngine("reload");
    });
}

// The client hears of the start before `start` runs, because `start` may call end at once. A
// refused load is put in m_load and gets its start and its end as well, so the client can count on
// the pair.
void EnginePage::begin(
    const UrlRequest& request, NavigationType type, const QUrl& target, Task again, const Task& start)
{
    const auto alive = strong(&m_owner);
    const bool isAllowed = request.url.isEmpty() || m_client.pageShouldLoad(request, type);
    // The engine has already asked about the old load and will report it as aborted. One that is
    // still announced has not got that far, so no entry is made.
    if (m_load && !m_load->isAnnounced)
        m_abandoned.append(m_load->url);
    m_waitingHeaders.reset();
    m_load = Load{target, true, std::move(again)};
    m_client.pageDidStartLoad();
    if (isAllowed)
        start();
    else
        end(failure(webError(WebError::LoadInterrupted)));
}

void EnginePage::end(const Result<>& result)
{
    // Cleared before the client is told, so that it sees isLoading() as false and can begin
    // another load from within the call.
    const std::optional<Load> load = std::exchange(m_load, std::nullopt);
    m_waitingHeaders.reset();
    if (result) {
        m_retry = nullptr;
        m_repeatShownLoad = load->url.isEmpty() ? load->again : nullptr;
    } else if (load && (m_url.isEmpty() || !isUrlError(result.error(), UrlError::Cancelled))) {
        // A load that was cancelled over a shown page does not get here, so reload does not go
        // back to it. With nothing shown yet, a cancelled load is still the one to repeat.
        m_retry = load->again;
    }
    m_client.pageDidEndLoad(result);
}

void EnginePage::decideNavigation(QObject* object)
{
    const auto alive = strong(&m_owner);
    auto& request = *static_cast<EngineNavigation*>(object);
    if (allowsNavigation(request.url(), request.navigationType(), request.isMainFrame()))
        return request.accept();
    request.reject();
    if (!request.isMainFrame())
        return;
    // The engine will report the refusal as an abort, which loadDidChange must not take for the
    // end of the current load. Beyond 16 entries a refusal also drops the oldest.
    m_abandoned.append(request.url());
    if (m_abandoned.size() > kMostAbandonedNavigations)
        m_abandoned.removeFirst();
    if (m_load && request.navigationType() == EngineNavigation::RedirectNavigation)
        end(failure(webError(WebError::LoadInterrupted)));
}

bool EnginePage::allowsNavigation(const QUrl& url, int engineType, bool isMainFrame)
{
    // The agent has told of events.
    if (!url.isValid() || url.scheme() == "event")
        return false;
    const bool isRedirect = engineType == EngineNavigation::RedirectNavigation;
    // Only the scheme changes, not the address that the client was asked about, so it is not asked
    // again.
    if (isRedirect && web::isStoredContentUrl(url))
        return true;
    if (isMainFrame && m_load && m_load->isAnnounced
        && (m_load->url.isEmpty() ? url.scheme() == "data" : isSameAddress(url, m_load->url))) {
        // From here on the engine's reports count for this load. For a text the engine asks about
        // a data address, as there is no other to compare.
        m_load->isAnnounced = false;
        return true;
    }

    const UrlRequest request{web::originalUrl(url)};
    if (!m_client.pageShouldLoad(request, typeOfNavigation(url, engineType)))
        return false;
    // The app's own load is on its way, and will overtake this one.
    if (!isMainFrame || (m_load && m_load->isAnnounced))
        return true;

    if (m_load && isRedirect) {
        m_load->url = url;
        return true;
    }
    // The page has begun a load by itself. If it overtakes another, the client hears no second
    // start, and the one end still to come closes both.
    const std::optional<Load> overtaken
        = std::exchange(m_load, Load{url, false, [this, request] { navigate(request, NavigationType::Reload); }});
    if (overtaken)
        m_abandoned.append(overtaken->url);
    else
        m_client.pageDidStartLoad();
    return true;
}

// A link counts as clicked only if the agent has reported a tap on that address. The tap is used
// up, so a second navigation to the same address is Other.
NavigationType EnginePage::typeOfNavigation(const QUrl& url, int engineType)
{
    switch (engineType) {
    case EngineNavigation::FormSubmittedNavigation:
        return NavigationType::FormSubmitted;
    case EngineNavigation::BackForwardNavigation:
        return NavigationType::BackForward;
    case EngineNavigation::ReloadNavigation:
        return NavigationType::Reload;
    default:
        break;
    }
    if (m_tappedLink.isEmpty() || !isSameAddress(url, m_tappedLink))
        return NavigationType::Other;
    m_tappedLink.clear();
    return NavigationType::LinkClicked;
}

// There is one window, so a page that wants another is navigated itself, if the client agrees.
void EnginePage::openInPlace(const QUrl& url, bool isUserInitiated)
{
    const auto alive = strong(&m_owner);
    const UrlRequest request{web::originalUrl(url)};
    if (!isUserInitiated || !url.isValid() || url.scheme() == "javascript" || url.isLocalFile()
        || !m_client.pageShouldLoad(request, NavigationType::LinkClicked))
        return;
    // The old load is ended first, so the client hears its end before the new start. begin then
    // gets an empty request, because the client has already agreed above.
    if (m_load)
        end(failure(urlError(UrlError::Cancelled)));
    const auto again = [this, request] { navigate(request, NavigationType::Reload); };
    begin({}, NavigationType::LinkClicked, url, again, [&] { setEngineProperty("url", url); });
}

void EnginePage::loadDidChange(const QWebEngineLoadingInfo& info)
{
    const auto alive = strong(&m_owner);
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
        return;
    const bool isAborted
        = info.status() == QWebEngineLoadingInfo::LoadStoppedStatus || info.errorCode() == kEngineAborted;
    if (isAborted) {
        const auto abandoned = std::find_if(
            m_abandoned.begin(), m_abandoned.end(), [&](const QUrl& url) { return isSameAddress(url, info.url()); });
        if (abandoned != m_abandoned.end()) {
            m_abandoned.erase(abandoned);
            return endIfEngineStopped();
        }
    }
    // Only a step within the page that is shown ends without the engine having asked about it.
    if (!m_load || (m_load->isAnnounced && !(info.url().hasFragment() && info.url() == m_load->url)))
        return;

    // A server's error page is a page like any other.
    if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus
        || info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
        // What is still listed would otherwise swallow a later, real abort of the same address.
        m_abandoned.clear();
        end({});
    } else if (!isAborted) {
        end(failure(urlError(urlErrorFor(info), info.errorString())));
    } else if (isSameAddress(info.url(), m_load->url)) {
        end(failure(urlError(UrlError::Cancelled)));
    } else {
        endIfEngineStopped();
    }
}

// A frame that a page makes as it finishes, to send an event, can take the page's end with it: the engine then tells
// only of that frame's refusal. Once the engine loads nothing, the load that it had begun is over.
void EnginePage::endIfEngineStopped()
{
    if (!m_load || m_load->isAnnounced || engineProperty("loading").toBool())
        return;
    // m_url comes from the agent's report about the page, so a match means that the load got
    // through, and no match that it was given up.
    const bool isShown = m_load->url.isEmpty() || isSameAddress(QUrl(m_url), m_load->url);
    end(isShown ? Result<>{} : failure(urlError(UrlError::Cancelled)));
}

void EnginePage::processDidEnd()
{
    const auto alive = strong(&m_owner);
    // The scripts' callbacks are dropped uncalled, but the prints are told. Their map is emptied
    // first, so that a callback can ask for another print during the loop.
    m_waitingScripts.clear();
    for (const auto& [path, onDone] : std::exchange(m_waitingPrints, {}))
        onDone(failure(webError(WebError::ProcessTerminated)));
    m_client.pageDidReport("document", {});
    end(failure(webError(WebError::ProcessTerminated)));
}

void EnginePage::historyDidChange()
{
    const auto alive = strong(&m_owner);
    m_changes.next();
}

// What pages print is not logged: it can hold whole bridge messages, with a password in them.
void EnginePage::consoleDidPrint(const QString& line)
{
    const auto alive = strong(&m_owner);
    if (line.startsWith(agentMark()))
        agentDidReport(QJsonDocument::fromJson(line.mid(agentMark().size()).toUtf8()).object());
}

void EnginePage::agentDidReport(const QJsonObject& report)
{
    const QString kind = report["kind"].toString();
    const QString url = report["url"].toString();
    if (kind == "event") {
        m_client.pageShouldLoad({url}, NavigationType::Other);
    } else if (kind == "tap") {
        m_tappedLink = QUrl(url);
    } else if (kind == "page") {
        // The engine's blank page for a failed load is not worth telling of.
        if (url.startsWith("chrome-error:"))
            return;
        m_url = web::originalUrl(QUrl(url));
        m_title = report["title"].toString();
        m_changes.next();
    } else {
        if (kind == "document")
            applyAppearance();
        m_client.pageDidReport(kind, report);
    }
}

// Tickets start at 1, and 0 means that nobody waits. The callback is stored before the script goes
// out, so the answer finds it.
void EnginePage::evaluate(const QString& script, std::function<void(const QJsonValue&)> onResult)
{
    const int ticket = onResult ? ++m_lastTicket : 0;
    if (ticket)
        m_waitingScripts[ticket] = std::move(onResult);
    runScript(script, QWebEngineScript::MainWorld, ticket);
}

// For the call scroll(0, 0, 120) the script is window.agent?.scroll(0, 0, 120). The ?. makes it do
// nothing in a page where the agent is not there.
void EnginePage::callAgent(const QString& call)
{
    runScript("window.agent?." + call, QWebEngineScript::ApplicationWorld, 0);
}

void EnginePage::runScript(const QString& script, int world, int ticket)
{
    QMetaObject::invokeMethod(
        &m_layer->item(), "evaluate", Q_ARG(QVariant, script), Q_ARG(QVariant, world), Q_ARG(QVariant, ticket));
}

// The array lets a bare value travel as a JSON document: [42] hands 42 to the callback, and an
// empty array an undefined value. A callback is taken out before it runs, so it runs once at most,
// and a ticket that processDidEnd dropped is ignored.
void EnginePage::scriptDidAnswer(int ticket, const QString& resultInJsonArray)
{
    const auto alive = strong(&m_owner);
    if (const auto waiting = m_waitingScripts.extract(ticket))
        waiting.mapped()(QJsonDocument::fromJson(resultInJsonArray.toUtf8()).array().at(0));
}

// The call is queued, so writePdf runs only after this has returned. Two prints to one path may
// wait together; printingDidEnd then answers the one asked for first.
void EnginePage::printToPdf(const QString& path, std::function<void(const Result<>&)> onDone)
{
    m_waitingPrints.emplace(path, std::move(onDone));
    QMetaObject::invokeMethod(&m_layer->item(), "writePdf", Qt::QueuedConnection, Q_ARG(QVariant, path));
}

void EnginePage::printingDidEnd(const QString& path, bool succeeded)
{
    const auto alive = strong(&m_owner);
    if (const auto waiting = m_waitingPrints.extract(path))
        waiting.mapped()(succeeded ? Result<>() : failure(urlError(UrlError::CannotWriteToFile, path)));
}

void EnginePage::showDialog(const QString& message, bool isQuestion)
{
    const auto close = guarded(&m_owner, [this](bool isConfirmed) {
        QMetaObject::invokeMethod(
            &m_layer->item(), "closeDialog", Q_ARG(QVariant, isConfirmed), Q_ARG(QVariant, QString()));
    });
    // The title says who is speaking, so that a page cannot pass for the app.
    const auto alert = make<Alert>(QUrl(m_url).host(), message, isQuestion ? "Avbryt" : "OK");
    // A question has its OK as an added button, while a plain message has only the cancel button,
    // labelled OK, which then counts as the confirmation.
    const int confirming = isQuestion ? alert->addButton("OK") : alert->cancelButtonIndex();
    alert->show([close = close, confirming](int index) mutable { close(index == confirming); });
}

} // namespace lumora
