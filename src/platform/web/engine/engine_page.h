// One page in the engine: its loads, its history and its scripts. It turns the engine's reports, and those of the
// agent script that runs inside the page (resources/web), into the orderly ones that a web view promises.
#pragma once

#include "platform/reactive/subject.h"
#include "platform/web/private/web_page.h"

#include <QObject>
#include <QUrl>
#include <QWebEngineLoadingInfo>

#include <map>

namespace lumora {

class EnginePage final : public QObject, public WebPage {
    Q_OBJECT

public:
    EnginePage(Object& owner, WebPageClient&);
    ~EnginePage() override;

    const std::shared_ptr<ItemLayer>& layer() const override { return m_layer; }

    void load(const UrlRequest&) override;
    void loadHtml(const QString& html, const QString& baseUrl) override;
    void reload() override;
    bool isLoading() const override { return m_load.has_value(); }

    const QString& url() const override { return m_url; }
    const QString& title() const override { return m_title; }
    Signal<Unit> changes() const override { return m_changes.signal(); }
    QVariant engineProperty(const char* name) const override;
    void setEngineProperty(const char* name, const QVariant&) override;
    void callEngine(const char* method) override;

    void evaluate(const QString& script, std::function<void(const QJsonValue&)> onResult) override;
    void callAgent(const QString& call) override;
    void printToPdf(const QString& path, std::function<void(const Result<>&)> onDone) override;

    // For web_page.qml.
    Q_INVOKABLE void decideNavigation(QObject* request);
    Q_INVOKABLE void openInPlace(const QUrl&, bool isUserInitiated);
    Q_INVOKABLE void loadDidChange(const QWebEngineLoadingInfo&);
    Q_INVOKABLE void processDidEnd();
    Q_INVOKABLE void consoleDidPrint(const QString& line);
    Q_INVOKABLE void historyDidChange();
    Q_INVOKABLE void scriptDidAnswer(int ticket, const QString& resultInJsonArray);
    Q_INVOKABLE void printingDidEnd(const QString& path, bool succeeded);
    Q_INVOKABLE void showDialog(const QString& message, bool isQuestion);

private:
    // A main-frame load that the client has been told of.
    struct Load {
        // Empty for a text.
        QUrl url;
        // The engine has yet to ask about it, so what it reports until then is about earlier loads.
        bool isAnnounced = false;
        Task again;
    };

    void begin(const UrlRequest&, NavigationType, const QUrl& target, Task again, const Task& start);
    void navigate(const UrlRequest&, NavigationType);
    bool allowsNavigation(const QUrl&, int engineType, bool isMainFrame);
    NavigationType typeOfNavigation(const QUrl&, int engineType);
    void end(const Result<>&);
    void endIfEngineStopped();
    void agentDidReport(const QJsonObject&);
    void runScript(const QString& script, int world, int ticket);
    void applyZoom();
    void applyAppearance();

    Object& m_owner;
    WebPageClient& m_client;
    const std::shared_ptr<ItemLayer> m_layer;

    std::optional<Load> m_load;
    // Navigations that were refused or overtaken. The engine will report each as aborted.
    QList<QUrl> m_abandoned;
    // Set while the last load has failed.
    Task m_retry;
    Task m_repeatShownLoad;
    UrlRequest m_lastRequest;
    Lifetime m_waitingHeaders;
    QUrl m_tappedLink;

    QString m_url;
    QString m_title;
    Subject<Unit> m_changes;

    std::map<int, std::function<void(const QJsonValue&)>> m_waitingScripts;
    int m_lastTicket = 0;
    std::multimap<QString, std::function<void(const Result<>&)>> m_waitingPrints;
    Lifetime m_lifetime;
};

} // namespace lumora
