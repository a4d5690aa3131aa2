// What the kinds of table of contents share: the menu in the top bar, the ways into the reader, and statistics.
#pragma once

#include "core/services/models/issue_model.h"
#include "screens/contents/issue_toc_protocol.h"
#include "ui/navigation/controller_push_info.h"

namespace lumora {

class QELArticlePageScroller;
class QELDropDownMenu;
class QELPage;
class QELPageRunKind;

class TableOfContents : public QELIssueTOCProtocol {
public:
    // Handed to the readers that are made from now on. Without one, their pages are article pages.
    std::function<std::shared_ptr<QELPage>(Size, const QELPageRunKind&)> pageFactory;

    // Null until the view has loaded.
    const std::shared_ptr<QELDropDownMenu>& dropDownMenu() const { return m_dropDownMenu; }

protected:
    // Adds the menu over the screen's other views. `onPicked` hears the reader's choices, not those made by code.
    void setupDropDownMenu(std::function<void(int index)> onPicked);

    // Runs `command` at the signal's first value, unless another command has been given by then.
    void runCommandWhen(const Signal<Unit>& ready, Task command);

    std::shared_ptr<QELArticlePageScroller> makePageScroller(const IssueModelPtr&) const;
    // For a tapped card, which zooms open.
    static QELControllerPushInfo pushInfoForArticle(QELArticlePageScroller&, const QString& articleId);
    // Slides the reader in unless it is there already.
    static void showArticle(QELArticlePageScroller&, const QString& articleId);

    static void reportOpening(const QELIssueSummary&, const QString& publicationId);

private:
    std::shared_ptr<QELDropDownMenu> m_dropDownMenu;
    Lifetime m_waitingCommand;
};

// A table of contents of one issue. Its menu lists the sections, and its one reader shares its model.
class SingleIssueTableOfContents : public TableOfContents {
public:
    // The issue id must not be empty.
    SingleIssueTableOfContents(const QString& publicationId, const QString& issueId);
    explicit SingleIssueTableOfContents(IssueModelPtr);

    const IssueModelPtr& model() const { return m_model; }
    // Made on first use.
    QELArticlePageScroller& pageScroller();

    void openIssueWithId(const QString&, const QString& articleId, double delay) final
    {
        openArticleWithId(articleId, delay);
    }
    void openArticleWithId(const QString& articleId, double delay);

protected:
    virtual void openIssueAndShowArticleWithId(const QString& articleId);

    void setupSectionMenu(std::function<void(int section)> onPicked);
    // At once when it has arrived.
    Signal<IssuePtr> firstIssue() const;
    // In the top bar of a tablet; a phone has no room.
    void showIssueTitle(const QELIssue&);

private:
    IssueModelPtr m_model;
    std::shared_ptr<QELArticlePageScroller> m_pageScroller;
};

} // namespace lumora
