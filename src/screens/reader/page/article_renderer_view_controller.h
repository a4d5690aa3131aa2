// Runs the web bundle that sets articles, and turns "render this page" into one exchange with it.
#pragma once

#include "screens/webcontent/integration_view_controller.h"

namespace lumora {

class StoragePath;

class QELArticleRendererViewController final : public QELIntegrationViewController {
public:
    using Completion = std::function<void(const std::optional<Error>&)>;

    using QELIntegrationViewController::QELIntegrationViewController;

    // `onDone` runs exactly once while the controller lives. A newer request ends the one before it as Superseded.
    void renderPageJSON(const QString& json, const QString& assetsBaseUrl, Completion onDone);
    // Ends the request that is waiting, if any, as Superseded.
    void cancelRendering();

    static QString javascriptForRenderPageJSON(const QString& json, const QString& assetsBaseUrl,
        const QString& renderCompleteEventName, const QString& readyForDisplayEventName);

private:
    Signal<Unit> signalRenderPage(const QString& json, const QString& assetsBaseUrl);
    void finishRequest(const std::optional<Error>&);

    Completion m_onDone;
    Lifetime m_request;
};

// The page of an unzipped web bundle, with the query that the endpoint of that name carries for it.
QString bundlePageUrl(const StoragePath& indexFile, const QString& endpointName);

} // namespace lumora
