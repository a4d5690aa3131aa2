/*
 * Supplies the table rows that outline an issue's articles. The data source finds the article for
 * a row, works out the row's place in the list, and hands both with a cell to a callback given at
 * construction. The cell fills its labels from the article and uses the place only to decide on
 * its separator line.
 */
#include "screens/archive/outline/outline_rows.h"

#include "platform/base/assert.h"
#include "platform/ui/controls/image_view.h"
#include "ui/components/labels/styled_labels.h"

namespace lumora {

namespace {

constexpr Color kTextColor = Color::gray(0.267f);

} // namespace

// The labels are transparent, so that the lighter colour of a touched row shows behind the text too.
void QELIssueGroupArticleOutlineCell::setup()
{
    TableViewCell::setup();
    setBackgroundColor(kBackgroundColor);

    m_headline = contentView()->add<QELLabelSecondaryBold>(Rect{20, 20, 250, 25});
    m_headline->setFont(Font::boldSystem(18));
    m_headline->setTextColor(kTextColor);

    m_summary = contentView()->add<QELLabelPrimaryNormal>(Rect{20, 45, 250, 60});
    m_summary->setFont(Font::system(13));
    m_summary->setTextColor(kTextColor);
    // Zero sets no limit on lines, so the excerpt wraps until the label's height of 60 is used up,
    // and the paragraph style then cuts off its tail.
    m_summary->setNumberOfLines(0);

    m_separatorLine = contentView()->add<ImageView>(Image::named("gfx_cell_separator.png").resizable({}));

    const auto highlightedView = make<View>();
    highlightedView->setBackgroundColor(kHighlightedColor);
    setSelectedBackgroundView(highlightedView);
}

void QELIssueGroupArticleOutlineCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    // The line gets its frame here because it depends on the row's final size: in a row 120 high
    // it lies at y = 119.
    m_separatorLine->setFrame({0, bounds().height - 1, bounds().width, 1});
}

// Cells are reused, so every call must set the headline, the excerpt and the separator, or traces
// of the former article would remain. An article with no format gets an empty headline and the
// placeholder excerpt.
void QELIssueGroupArticleOutlineCell::configureCell(const QELArticleSummary& article, QELArticleDataSourceCellType type)
{
    const CafSummaryPtr format = article.anyFormat();
    const QString excerpt = format && !format->excerpt.isEmpty() ? format->excerpt : "Ingress mangler";
    const ParagraphStyle paragraph{.lineBreakMode = LineBreakMode::TruncateTail, .lineSpacing = 1.5f};
    m_headline->setText(format ? format->title : QString());
    m_summary->setAttributedText(AttributedString(excerpt, {.paragraphStyle = paragraph}));
    m_separatorLine->setHidden(type == QELArticleDataSourceCellType::Last);
}

QELArticleDataSource::QELArticleDataSource(QString cellIdentifier, ConfigureCell configureCell)
    : m_cellIdentifier(std::move(cellIdentifier))
    , m_configureCell(std::move(configureCell))
{
    // cellForRow calls this without a check, so an empty callback has to be caught here.
    LUMORA_ASSERT_PARAMETER(m_configureCell);
}

ArticleSummaryPtr QELArticleDataSource::itemAtIndexPath(IndexPath path) const
{
    // The signed size keeps the comparison right for negative rows, and a row outside the list
    // gives null.
    return path.row >= 0 && path.row < std::ssize(articles) ? articles[path.row] : nullptr;
}

QELArticleDataSourceCellType QELArticleDataSource::cellTypeForIndexPath(IndexPath path) const
{
    using Type = QELArticleDataSourceCellType;
    // A single row is both first and last, so it is tested before either. Three articles give
    // First, Middle and Last; two give First and Last.
    if (articles.size() == 1)
        return Type::Only;
    if (path.row == std::ssize(articles) - 1)
        return Type::Last;
    return path.row == 0 ? Type::First : Type::Middle;
}

TableViewCellPtr QELArticleDataSource::cellForRow(TableView& table, IndexPath path)
{
    auto cell = table.dequeueCell<QELIssueGroupArticleOutlineCell>(m_cellIdentifier);
    if (!cell)
        cell = make<QELIssueGroupArticleOutlineCell>(TableCellStyle::Default, m_cellIdentifier);
    // The list may be shorter than the row asked for. The table still gets a cell then, but the
    // callback is not run.
    if (const ArticleSummaryPtr article = itemAtIndexPath(path))
        m_configureCell(*cell, *article, cellTypeForIndexPath(path));
    return cell;
}

} // namespace lumora
