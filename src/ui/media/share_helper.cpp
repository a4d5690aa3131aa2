/*
 * Checks the address, opens the share sheet with printing and the caller's activities, and handles
 * the outcome. The sheet's completion holds a copy of the share data, from which sheetDidEnd picks
 * the message for the reader and fills the record for statistics. Shares that were not completed
 * are not reported.
 */
#include "ui/media/share_helper.h"

#include "core/account/user_service.h"
#include "core/model/article_summary.h"
#include "core/model/issue.h"
#include "core/statistics/statistics_service.h"
#include "platform/base/app_info.h"
#include "platform/base/device.h"
#include "platform/ui/controls/alert.h"
#include "platform/ui/controls/share_sheet.h"
#include "ui/media/print_activity.h"
#include "ui/navigation/main_controller.h"

namespace lumora {

namespace {

void tell(const QString& title, const QString& message) { make<Alert>(title, message, "OK")->show(); }

void reportShare(const QELShareDO& share, const QString& activityType)
{
    QELStatShareInfo info;
    info.shareMedium = activityType;
    info.articleId = share.articleId;
    info.articleTitle = share.shareTitle;
    info.sectionTitle = share.sectionTitle;
    info.issueId = share.issueId;
    info.publicationId = share.publicationId;
    info.issueLiveDate = share.issueLiveDate;
    QELStatisticsService::instance().didShareArticle(info, QELUserService::instance().statisticsUser());
}

void sheetDidEnd(const QELShareDO& share, const QString& activityType, bool completed)
{
    if (completed) {
        // Custom activities skip the message but not the report.
        if (!QELShareHelper::activityIsAmongCustomActivities(activityType, share.customActivities))
            tell("Deling", "Artikkelen ble delt");
        reportShare(share, activityType);
    } else if (!activityType.isEmpty()) {
        // An empty type means that no activity was chosen, and closing the sheet that way needs no
        // message.
        tell("Ikke delt", "Artikkelen ble ikke delt");
    }
}

} // namespace

QELShareDO QELShareDO::shareDOWithURLString(const QString& url, const QString& shareTitle)
{
    return {.shareURLString = url, .shareTitle = shareTitle};
}

QELShareDO QELShareDO::shareDOWithURLString(
    const QString& url, const QString& shareTitle, const QELArticleSummary& summary, const QELSection* section)
{
    // Starts from the short form, so the issue and publication fields stay empty for the caller to
    // fill.
    QELShareDO share = shareDOWithURLString(url, shareTitle);
    share.articleId = summary.articleId;
    share.sectionTitle = section ? section->title : QString();
    return share;
}

void QELShareHelper::displayShareModalWithShareObject(const QELShareDO& share, const View& fromView)
{
    // Strict mode refuses an address with a bare space in its path, where the tolerant one would
    // mend it.
    const QUrl url(share.shareURLString, QUrl::StrictMode);
    if (!url.isValid())
        return tell("Feil", "Ingen url å dele");

    std::vector<ShareActivityPtr> activities{HXPrintActivity::printActivityWithPrintURLString(share.shareURLString)};
    activities.insert(activities.end(), share.customActivities.begin(), share.customActivities.end());
    const auto sheet = make<ShareSheet>(ShareContent{share.shareTitle, url, shareSignature()}, activities);
    // The completion can run after this method has returned, so it must copy the share and not
    // refer to it.
    sheet->setCompletion([share](const QString& type, bool completed) { sheetDidEnd(share, type, completed); });

    // On a phone, a view that is in no window has nothing to present from, so no sheet appears.
    if (isTablet())
        QELMainController::getInstance().presentViewControllerInPopover(sheet, fromView);
    else if (Window* window = fromView.window())
        sheet->presentIn(*window);
}

bool QELShareHelper::activityIsAmongCustomActivities(const QString& type, const std::vector<ShareActivityPtr>& all)
{
    // Null entries are passed over.
    return std::any_of(all.begin(), all.end(), [&](const auto& each) { return each && each->type() == type; });
}

QString QELShareHelper::shareSignature() { return "Delt fra " + AppInfo::name(); }

} // namespace lumora
