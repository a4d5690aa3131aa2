// The page that is laid over an article to which the reader has no access, and through which they log in.
//
// Its view is a clear container, hidden and deaf while the page is out of sight. The page slides up inside it.
#pragma once

#include "platform/base/timer.h"
#include "screens/webcontent/integration_view_controller.h"

namespace lumora {

class QELPaywallController final : public QELIntegrationViewController {
public:
    using QELIntegrationViewController::QELIntegrationViewController;

    // Whether the reader is typing into the page.
    bool paywallIsReceivingUserInput() const;

    // A later call cancels one that is still waiting. The page slides in only once it has sent "paywallLoaded".
    void showPaywallAnimated(bool animated, double delay);
    void hidePaywallAnimated(bool animated, double delay);
    // Whether it is in sight, or on its way there.
    bool isPaywallShown() const { return m_isShown; }

    void webViewDidFailLoad(WebView&, const Error&) override;

protected:
    ViewPtr makeViewAround(const std::shared_ptr<QELBridgedWebView>&) override;
    void viewDidLoad() override;

private:
    void reloadIfFailed();
    void setWanted(bool wanted, bool animated);
    void updateVisibility(bool animated);
    void answerWithUserInfo(const QJsonObject& request);
    void answerWithError(const QJsonObject& request, const Error&);
    void login(const QJsonObject& request);
    void logout(const QJsonObject& request);
    void displayUserTerms();

    Timer m_pendingChange;
    bool m_isWanted = false;
    bool m_isPageLoaded = false;
    bool m_isShown = false;
    Subject<Unit> m_lostPages;
    Lifetime m_termsRequest;
};

} // namespace lumora
