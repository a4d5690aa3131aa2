// A web game as a modal screen, with the bridge services that games use: device and referer info, and storage.
#pragma once

#include "screens/webcontent/referer_info.h"
#include "screens/webcontent/web_page_screen.h"

namespace lumora {

class QELHTMLGameController final : public WebPageScreen {
public:
    // Without a referer the game is told "other".
    QELHTMLGameController(const QString& url, RefererInfoPtr referer);
    QELHTMLGameController(const QString& html, const QString& baseURL);

    const RefererInfoPtr& referer() const { return m_referer; }
    void shareButtonPressed(View& sender) { sharePageFrom(sender); }

protected:
    void prepareForFirstLoad() override;

private:
    const RefererInfoPtr m_referer;
};

} // namespace lumora
