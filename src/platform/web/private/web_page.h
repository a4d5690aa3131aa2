// One page in the web engine: its loads, its history and its scripts.
#pragma once

#include "platform/reactive/subject.h"
#include "platform/web/web_view.h"

#include <QVariant>

namespace lumora {

class ItemLayer;

// Told or asked by the page as a load goes on. WebView::Parts implements it and hands the answers
// over to the web view's own virtual methods.
class WebPageClient {
public:
    virtual ~WebPageClient() = default;

    virtual bool pageIsOpaque() const = 0;
    // A false refuses the load.
    virtual bool pageShouldLoad(const UrlRequest&, NavigationType) = 0;
    virtual void pageDidStartLoad() = 0;
    // Brings success and failure alike; the result holds the error if there is one.
    virtual void pageDidEndLoad(const Result<>&) = 0;
    // The agent's reports on scrolling and editing.
    virtual void pageDidReport(const QString& kind, const QJsonObject& details) = 0;
};

class WebPage {
public:
    virtual ~WebPage() = default;

    virtual const std::shared_ptr<ItemLayer>& layer() const = 0;

    virtual void load(const UrlRequest&) = 0;
    virtual void loadHtml(const QString& html, const QString& baseUrl) = 0;
    virtual void reload() = 0;
    virtual bool isLoading() const = 0;

    virtual const QString& url() const = 0;
    virtual const QString& title() const = 0;
    virtual Signal<Unit> changes() const = 0;
    // The caller converts the value: "canGoBack" is read as a bool, "renderProcessPid" as a
    // number.
    virtual QVariant engineProperty(const char* name) const = 0;
    virtual void setEngineProperty(const char* name, const QVariant&) = 0;
    // Takes a bare name such as "goBack", without parentheses.
    virtual void callEngine(const char* method) = 0;

    virtual void evaluate(const QString& script, std::function<void(const QJsonValue&)> onResult) = 0;
    // Takes the whole text of a call, as in "endEditing()", and hands nothing back.
    virtual void callAgent(const QString& call) = 0;
    virtual void printToPdf(const QString& path, std::function<void(const Result<>&)> onDone) = 0;
};

} // namespace lumora
