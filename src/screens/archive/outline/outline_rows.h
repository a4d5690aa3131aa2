// The rows of the article outline, and the table data source that makes them.
#pragma once

#include "core/model/article_summary.h"
#include "platform/ui/scrolling/table_view.h"

namespace lumora {

// Where a row stands in its list.
enum class QELArticleDataSourceCellType { First = 0, Middle = 1, Last = 2, Only = 3 };

// An article's headline over the start of its excerpt.
class QELIssueGroupArticleOutlineCell final : public TableViewCell {
public:
    static constexpr float kHeight = 119;
    static constexpr Color kBackgroundColor = Color::gray(0.886f);
    static constexpr Color kHighlightedColor = Color::gray(0.92f);

    using TableViewCell::TableViewCell;

    const std::shared_ptr<Label>& headline() const { return m_headline; }
    const std::shared_ptr<Label>& summary() const { return m_summary; }
    const std::shared_ptr<ImageView>& separatorLine() const { return m_separatorLine; }

    void configureCell(const QELArticleSummary&, QELArticleDataSourceCellType);

    void layoutSubviews() override;

protected:
    void setup() override;

private:
    std::shared_ptr<Label> m_headline;
    std::shared_ptr<Label> m_summary;
    std::shared_ptr<ImageView> m_separatorLine;
};

class QELArticleDataSource final : public TableViewDataSource {
public:
    using ConfigureCell
        = std::function<void(QELIssueGroupArticleOutlineCell&, const QELArticleSummary&, QELArticleDataSourceCellType)>;

    QELArticleDataSource(QString cellIdentifier, ConfigureCell);

    std::vector<ArticleSummaryPtr> articles;

    // Null beyond the list.
    ArticleSummaryPtr itemAtIndexPath(IndexPath) const;
    QELArticleDataSourceCellType cellTypeForIndexPath(IndexPath) const;

    int numberOfRows(TableView&, int) override { return int(articles.size()); }
    TableViewCellPtr cellForRow(TableView&, IndexPath) override;

private:
    const QString m_cellIdentifier;
    const ConfigureCell m_configureCell;
};

} // namespace lumora
