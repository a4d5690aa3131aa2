// The articles of one issue as a table under the issue's title. Until they are there it shows a spinner, and after a
// failed fetch a refresh button.
#pragma once

#include "platform/ui/scrolling/table_view.h"
#include "screens/archive/models/view_model.h"

namespace lumora {

class Button;
class QELArticleDataSource;
class Spinner;

class QELIssueGroupArticleOutlineView final : public TableView, public TableViewDelegate {
public:
    using TableView::TableView;

    SelectedArticleCallback selectArticle;
    Task refreshCallback;

    // It stays at the top while the rows scroll, and has room for a line below the title.
    const ViewPtr& headerView() const { return m_headerView; }
    const std::shared_ptr<Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<Button>& refreshButton() const { return m_refreshButton; }
    const std::shared_ptr<Spinner>& activityIndicatorView() const { return m_activityIndicatorView; }
    // Null unless its articles are shown.
    const IssuePtr& issue() const { return m_issue; }

    void clearTableAndShowSpinner(bool showsSpinner);
    void setupUsingIssue(const IssuePtr&);
    void setupUsingError(const Error&);

    ViewPtr viewForHeader(TableView&, int) override { return m_headerView; }
    float heightForHeader(TableView&, int) override;
    float heightForRow(TableView&, IndexPath) override;
    void didSelectRow(TableView&, IndexPath) override;
    void scrollViewDidScroll(ScrollView&) override { updateBackgroundColor(); }

protected:
    void setup() override;

private:
    void makeHeaderView();
    void addSpinnerAndRefreshButton();
    void updateWithArticles(std::vector<ArticleSummaryPtr>);
    void updateBackgroundColor();

    IssuePtr m_issue;
    std::shared_ptr<QELArticleDataSource> m_issueDatasource;
    ViewPtr m_headerView;
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<Button> m_refreshButton;
    std::shared_ptr<Spinner> m_activityIndicatorView;
};

} // namespace lumora
