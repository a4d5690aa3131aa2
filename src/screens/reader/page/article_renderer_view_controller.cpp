#include "screens/reader/page/article_renderer_view_controller.h"

#include "core/storage/storage_path.h"
#include "core/webservices/configuration/configuration_manager.h"
#include "core/webservices/endpoint_provider.h"
#include "platform/base/frame_clock.h"
#include "platform/reactive/operators.h"
#include "screens/webcontent/bridge/event_builder.h"

#include <QUuid>

namespace lumora {
namespace {

// Gives the page time to reach the screen after the bundle has answered.
constexpr double kDisplayDelay = 0.1;

} // namespace

void QELArticleRendererViewController::renderPageJSON(
    const QString& json, const QString& assetsBaseUrl, Completion onDone)
{
    cancelRendering();
    m_onDone = std::move(onDone);
    // The page is set and drawn by the engine, whose work waits for turns of the main thread.
    m_request.add(makeRoomBetweenFrames());
    signalRenderPage(json, assetsBaseUrl)
        | subscribe(m_request, nullptr, guarded(this, [this](const Error& error) { finishRequest(error); }),
            guarded(this, [this] { finishRequest({}); }));
}

void QELArticleRendererViewController::cancelRendering()
{
    if (m_onDone)
        finishRequest(createErrorForCode(IntegrationError::Superseded));
}

void QELArticleRendererViewController::finishRequest(const std::optional<Error>& error)
{
    m_request.reset();
    if (const Completion onDone = std::exchange(m_onDone, nullptr))
        onDone(error);
}

Signal<Unit> QELArticleRendererViewController::signalRenderPage(const QString& json, const QString& assetsBaseUrl)
{
    if (!webView())
        return Signal<Unit>::fail(createErrorForCode(IntegrationError::Unknown));
    if (webView()->isNotLoadingNorLoaded())
        webView()->reload();

    ConfigurationPtr configuration = QELConfigurationManager::configuration();
    if (!configuration)
        configuration = std::make_shared<QELConfiguration>();
    const double timeOut = configuration->renderPageTimeoutInterval;

    return finiteSignalDocumentIsReadyOrErrorIfNeedsReloadOrErrorOnTimeOut(timeOut) | then([=, this] {
        // Names of its own keep a late answer to an earlier request from ending this one.
        const QString id = QUuid::createUuid().toString(QUuid::Id128);
        const QString renderComplete = "renderComplete_" + id;
        const QString readyForDisplay = "readyForDisplay_" + id;
        const auto answer
            = [this](const QString& name) { return webView()->finiteOneTimeSignalForEvent(name) | mapToUnit(); };

        webView()->trigger(javascriptForRenderPageJSON(json, assetsBaseUrl, renderComplete, readyForDisplay));
        const Signal<Unit> completeAndWaitedFor = merge(answer(renderComplete),
            finiteCompleteSignalForTimeOutWithInterval(configuration->renderPageLongestWaitBeforeDisplay));
        return totallyCombinedSignalOfSignals({finiteErrorSignalForTimeOutWithInterval(timeOut),
                   finiteErrorSignalDocumentNeedsToBeReloaded(), completeAndWaitedFor, answer(readyForDisplay)})
            | delay(kDisplayDelay);
    });
}

QString QELArticleRendererViewController::javascriptForRenderPageJSON(const QString& json, const QString& assetsBaseUrl,
    const QString& renderCompleteEventName, const QString& readyForDisplayEventName)
{
    return QELEventBuilder::newWithEvent("renderPage")
        .add(json, "json")
        .addWithQuotes(assetsBaseUrl, "assetsBaseUrl")
        .addWithQuotes("noContextHash", "contextHash")
        .addWithQuotes(renderCompleteEventName, "onRenderCompleted")
        .addWithQuotes(readyForDisplayEventName, "onReadyForDisplay")
        .javascriptHashMap();
}

QString bundlePageUrl(const StoragePath& indexFile, const QString& endpointName)
{
    const QString page = indexFile.toUrl().toString(QUrl::FullyEncoded);
    const QUrl endpoint(QELEndpointProvider::urlForEndpointNamed(endpointName).value_or(QString()));
    const QString query = endpoint.query(QUrl::FullyEncoded);
    return query.isEmpty() ? page : page + '?' + query;
}

} // namespace lumora
