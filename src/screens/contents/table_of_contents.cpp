/*
 * Connects a contents screen with its drop-down menu and with the article reader. A request to
 * open an article waits in runCommandWhen for the first issue and a delay, then reaches
 * showArticle, while a tapped card gets its push info at once. With a single issue, the screen and
 * its reader work on one shared model, and the same reader serves all requests.
 */
#include "screens/contents/table_of_contents.h"

#include "core/account/user_service.h"
#include "core/statistics/statistics_service.h"
#include "platform/base/assert.h"
#include "platform/base/device.h"
#include "platform/reactive/operators.h"
#include "screens/reader/article_page_scroller.h"
#include "ui/components/labels/animated_labels.h"
#include "ui/navigation/drop_down_menu.h"
#include "ui/navigation/main_controller.h"

namespace lumora {

void TableOfContents::setupDropDownMenu(std::function<void(int index)> onPicked)
{
    m_dropDownMenu = make<QELDropDownMenu>();
    m_dropDownMenu->view()->setFrame(view()->bounds());
    m_dropDownMenu->view()->setAutoresizing(Flexible::Size);
    m_dropDownMenu->itemSelectedBlock = guarded(this, [this, onPicked](int index, SelectionCause cause) {
        if (cause != SelectionCause::User)
            return;
        m_dropDownMenu->duoLabel()->changeDirection = false;
        onPicked(index);
    });
    addChild(m_dropDownMenu);
    view()->addSubview(m_dropDownMenu->view());
    // The menu's view fills the whole screen and was added last, so it would otherwise cover the
    // top bar.
    view()->bringSubviewToFront(topBar().get());
}

void TableOfContents::runCommandWhen(const Signal<Unit>& ready, Task command)
{
    // Ends the subscription of a command that is still waiting. This must come before the new
    // subscription, which is tied to the same lifetime.
    m_waitingCommand.reset();
    ready | take(1) | subscribe(m_waitingCommand, guarded(this, std::move(command)));
}

std::shared_ptr<QELArticlePageScroller> TableOfContents::makePageScroller(const IssueModelPtr& model) const
{
    return make<QELArticlePageScroller>(
        QELArticlePageScroller::defaultStoreWithPublicationId(model->publicationId()), model, pageFactory);
}

QELControllerPushInfo TableOfContents::pushInfoForArticle(QELArticlePageScroller& reader, const QString& articleId)
{
    if (isTablet())
        reader.setStyle(ScreenStyle::FullScreen);
    QELControllerPushInfo info;
    info.controller = strong(&reader);
    info.readySignal = reader.displayArticleWithId(articleId);
    return info;
}

void TableOfContents::showArticle(QELArticlePageScroller& reader, const QString& articleId)
{
    // The same reader may be asked for again while it is open; it then only turns to the article
    // instead of being added twice.
    if (QELMainController& root = QELMainController::getInstance(); !root.gotController(&reader))
        root.addViewController(strong(&reader), true);
    reader.displayArticleWithId(articleId, false);
}

void TableOfContents::reportOpening(const QELIssueSummary& issue, const QString& publicationId)
{
    QELStatisticsService::instance().didOpenTableOfContents(
        issue.issueId, issue.title, issue.issueDate, publicationId, QELUserService::instance().statisticsUser());
}

SingleIssueTableOfContents::SingleIssueTableOfContents(const QString& publicationId, const QString& issueId)
{
    LUMORA_ASSERT_PARAMETER(!issueId.isEmpty());
    m_model = make<QELAutoUpdatedIssueModel>(issueId, publicationId);
}

SingleIssueTableOfContents::SingleIssueTableOfContents(IssueModelPtr model)
    : m_model(std::move(model))
{
}

QELArticlePageScroller& SingleIssueTableOfContents::pageScroller()
{
    // A page factory has to be set before the first call, as a later one does not reach the reader
    // kept here.
    if (!m_pageScroller)
        m_pageScroller = makePageScroller(m_model);
    return *m_pageScroller;
}

Signal<IssuePtr> SingleIssueTableOfContents::firstIssue() const
{
    // The null from before the load is passed over, and later updates of the issue do not count.
    return m_model->issue.signal() | skipNull() | take(1);
}

void SingleIssueTableOfContents::openArticleWithId(const QString& articleId, double seconds)
{
    // The delay runs from the issue's arrival: with 0.5 seconds and an issue that takes 2, the
    // reader comes after 2.5. If no issue arrives, nothing opens.
    runCommandWhen(
        firstIssue() | mapToUnit() | delay(seconds), [this, articleId] { openIssueAndShowArticleWithId(articleId); });
}

void SingleIssueTableOfContents::openIssueAndShowArticleWithId(const QString& articleId)
{
    showArticle(pageScroller(), articleId);
}

void SingleIssueTableOfContents::setupSectionMenu(std::function<void(int section)> onPicked)
{
    // The menu must exist before the subscription below, which may deliver an issue at once.
    setupDropDownMenu(std::move(onPicked));
    m_model->issue.signal() | skipNull() | subscribe(lifetime(), [this](const IssuePtr& issue) {
        std::vector<QELDropDownMenuDO> items;
        // Items keep the order of the sections, so the picked index is also the section's index.
        for (const SectionPtr& section : issue->sections())
            items.push_back({section->title, section->secondaryColor});
        dropDownMenu()->setMenuItems(std::move(items));
    });
}

void SingleIssueTableOfContents::showIssueTitle(const QELIssue& issue)
{
    if (isTablet())
        topBar()->setRightItem(make<QELTopBarItemViewLabel>(issue.title));
}

} // namespace lumora
