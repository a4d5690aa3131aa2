#include "app/menu/menu_store.h"

#include "app/menu/main_menu_controller.h"
#include "app/modals_helper.h"
#include "core/foundation/localization.h"
#include "platform/base/settings.h"
#include "screens/archive/issue_group_view_controller.h"
#include "screens/contents/toc_helper.h"
#include "screens/home/home_screen_controller.h"
#include "screens/settings/settings_controller.h"
#include "screens/webcontent/closed_browser_controller.h"
#include "ui/navigation/main_controller.h"

namespace lumora {

namespace {

ScreenPtr titled(ScreenPtr screen, const QString& title)
{
    if (screen)
        screen->setTitle(title);
    return screen;
}

// An id may be written as a number.
QString parameter(const QELMenuItem& item, const char* name)
{
    return item.action->params[name].toVariant().toString();
}

ScreenPtr archive(const QELMenuItem& item)
{
    return titled(
        make<QELIssueGroupViewController>(QELIssueGroupViewType::Issues, parameter(item, "pubId")), item.title);
}

ScreenPtr contents(const QELMenuItem& item)
{
    return titled(
        QELTOCHelper::issueTOCControllerForPublicationId(parameter(item, "pubId"), parameter(item, "issueId")),
        QELLocalizedString("Issue archive"));
}

ScreenPtr home(const QELMenuItem& item) { return titled(make<QELHomeScreenController>(), item.title); }

ScreenPtr webPage(const QELMenuItem& item)
{
    const QString url = parameter(item, "url");
    return mayOpenContentAt(url) ? make<QELClosedBrowserController>(url) : nullptr;
}

ScreenPtr favorites(const QELMenuItem&)
{
    return titled(make<QELIssueGroupViewController>(QELIssueGroupViewType::Favorites), QELLocalizedString("Favorites"));
}

ScreenPtr subscription(const QELMenuItem&) { return make<QELSettingsController>(QELSettingsType::Subscriptions); }

ScreenPtr settings(const QELMenuItem&) { return make<QELSettingsController>(QELSettingsType::General); }

ScreenPtr placeholder(const QELMenuItem& item) { return titled(make<QELDummyViewController>(), item.title); }

struct ScreenRoute {
    const char* actionType;
    // Null when the item lacks what the screen needs.
    ScreenPtr (*makeScreen)(const QELMenuItem&);
};

constexpr ScreenRoute kRoutes[] = {
    {"issue_group_view", archive},
    {"article_feed_group_view", contents},
    {"home", home},
    {"webpage", webPage},
    {"favorites", favorites},
    {"subscription", subscription},
    {"settings", settings},
    {"mypage", placeholder},
    {"pdf_feed_group_view", placeholder},
    {"feedback", placeholder},
    {"guide", placeholder},
};

// The setting may be a path on the configuration server.
void showPlatformMakersPage()
{
    const QUrl page = QUrl(Settings::text("server")).resolved(Settings::text("platformMakerAddress"));
    QELApplicationModalsHelper::sharedInstance().showBrowserWithURL(page.toString(QUrl::FullyEncoded), "QELEngine");
}

} // namespace

void QELMainMenuControllerStoreDefault::setupStoreUsingMainController(
    QELMainController& mainController, QELMainMenuController& menu) const
{
    menu.onLogoPressed(showPlatformMakersPage);
    for (const ScreenRoute& route : kRoutes) {
        menu.onSelectionOfItemWithType(route.actionType, [&](const QELMenuItem& item) {
            const ScreenPtr screen = route.makeScreen(item);
            if (screen)
                mainController.setRootController(screen, true);
            return bool(screen);
        });
    }
}

} // namespace lumora
