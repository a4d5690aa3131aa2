// The in-app browser: one web page or HTML text as a modal screen, with history, refresh and sharing.
#pragma once

#include "screens/webcontent/web_page_screen.h"

namespace lumora {

class Spinner;

// Its buttons have the identifiers "browser.back", "browser.forward", "browser.refresh" and "share".
class QELClosedBrowserController final : public WebPageScreen {
public:
    explicit QELClosedBrowserController(const QString& url);
    QELClosedBrowserController(const QString& html, const QString& baseURL);

    const std::shared_ptr<Label>& urlLabel() const { return m_urlLabel; }
    // An address as the line under the title shows it.
    static QString strippedURLString(QString url);

protected:
    void setup() override;
    void prepareForFirstLoad() override;
    void numberOfUnfinishedRequestsChanged() override;

private:
    void setupAddressLine();
    void setupButtons();
    void setupForIphone();
    void setupForIpad();
    void shareButtonPressed();

    std::shared_ptr<Label> m_urlLabel;
    std::shared_ptr<Spinner> m_activityIndicator;
    std::shared_ptr<Button> m_goBackButton;
    std::shared_ptr<Button> m_goForwardButton;
    std::shared_ptr<Button> m_refreshButton;
    // In the top bar on a tablet, and in the bottom toolbar on a phone.
    std::shared_ptr<Button> m_shareButton;
};

} // namespace lumora
