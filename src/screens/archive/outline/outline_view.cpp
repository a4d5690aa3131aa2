/*
 * Shows one issue's articles as rows and moves between three states: waiting, filled, and failed
 * with a way to retry. Each change of rows passes through updateWithArticles, which hands the list
 * to the data source, reloads and picks the background again. The data source and the controls are
 * made in setup, so the state methods need it to have run. Taps leave through the owner's two
 * callbacks, which may be unset.
 */
#include "screens/archive/outline/outline_view.h"

#include "core/foundation/localization.h"
#include "platform/base/assert.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/spinner.h"
#include "screens/archive/outline/outline_rows.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/labels/styled_labels.h"

namespace lumora {

namespace {

constexpr float kHeaderHeight = 119;
constexpr float kMargin = 20;
constexpr float kRoomForStar = 20;
constexpr Color kHeaderColor = Color::gray(0.99f);
// Down to this offset, what a pull can uncover is the space above the header.
constexpr float kTopZone = 100;

} // namespace

// The header and the data source exist before the table gets its source and delegate, because
// viewForHeader returns the one and a scroll callback reads the other.
void QELIssueGroupArticleOutlineView::setup()
{
    TableView::setup();
    makeHeaderView();
    m_issueDatasource = std::make_shared<QELArticleDataSource>("GroupOutlineCell",
        [](QELIssueGroupArticleOutlineCell& row, const QELArticleSummary& article, QELArticleDataSourceCellType type) {
            row.configureCell(article, type);
        });
    setDataSource(m_issueDatasource);
    setDelegate(weak(this));
    setSeparatorStyle(TableSeparatorStyle::None);
    // The header stays over the first 119 points, so the indicator starts below it.
    setScrollIndicatorInsets({.top = kHeaderHeight});
    layer()->setCornerRadius(5);
    addSpinnerAndRefreshButton();
    updateBackgroundColor();
}

void QELIssueGroupArticleOutlineView::makeHeaderView()
{
    const auto& appearance = QELAppearanceProxy::sharedInstance();
    const float textWidth = bounds().width - 2 * kMargin;
    m_headerView = make<View>(Rect{0, 0, bounds().width, kHeaderHeight});
    m_headerView->setBackgroundColor(kHeaderColor);

    // At a width of 320 the texts get 320 - 2 * 20 = 280, and the title 20 less, 260, which leaves
    // its right end free.
    m_titleLabel = m_headerView->add<QELLabelSecondaryBold>(Rect{kMargin, 14, textWidth - kRoomForStar, 36});
    m_titleLabel->setFont(appearance.secondaryBoldFontWithSize(23));
    m_titleLabel->setTextColor(Color::gray(0.13f));
    m_titleLabel->setAdjustsFontSizeToFitWidth(true);

    // It spans 87 to 107. The title ends at 14 + 36 = 50, so the 37 points between them are free
    // for another line.
    const auto heading = m_headerView->add<Label>(Rect{kMargin, kHeaderHeight - 32, textWidth, 20});
    heading->setAttributedText(AttributedString(QELLocalizedString("In this issue").toUpper(),
        {.font = appearance.primaryBoldFontWithSize(11), .color = appearance.defaultPrimaryColor(), .kerning = 1}));

    m_headerView->add<View>(Rect{0, kHeaderHeight - 1, bounds().width, 1})->setBackgroundColor(Color::gray(0.8f));
}

void QELIssueGroupArticleOutlineView::addSpinnerAndRefreshButton()
{
    const Point middle = bounds().center();
    m_activityIndicatorView = add<Spinner>(SpinnerStyle::Gray);
    // Spinner and button share a centre 35 points below the middle, 25 + 20 / 2 and 5 + 60 / 2, so
    // one appears in the other's place.
    m_activityIndicatorView->setFrame(Rect::at(middle + Point{-10, 25}, {20, 20}));
    m_activityIndicatorView->setAutoresizing(Flexible::Margins);
    m_activityIndicatorView->startAnimating();

    m_refreshButton = add<Button>(Rect::at(middle + Point{-30, 5}, {60, 60}));
    m_refreshButton->setImage(Image::named("gfx_reload_content.png"));
    m_refreshButton->setAutoresizing(Flexible::Margins);
    m_refreshButton->setHidden(true);
    m_refreshButton->onTap(lifetime(), [this] {
        // Read at the tap, so the owner can set it after setup. The local copy outlives a callback
        // that replaces the member.
        if (const Task refresh = refreshCallback)
            refresh();
    });
}

void QELIssueGroupArticleOutlineView::clearTableAndShowSpinner(bool showsSpinner)
{
    m_issue = nullptr;
    m_refreshButton->setHidden(true);
    updateWithArticles({});
    if (showsSpinner)
        m_activityIndicatorView->startAnimating();
    else
        m_activityIndicatorView->stopAnimating();
}

void QELIssueGroupArticleOutlineView::setupUsingIssue(const IssuePtr& issue)
{
    LUMORA_ASSERT_PARAMETER(issue);
    m_refreshButton->setHidden(true);
    m_activityIndicatorView->stopAnimating();
    // Kept in step with the rows, because didSelectRow passes this issue along with the article.
    m_issue = issue;
    updateWithArticles(issue->sortedArticleList());
}

void QELIssueGroupArticleOutlineView::setupUsingError(const Error&)
{
    clearTableAndShowSpinner(false);
    // Must follow the clearing, which hides the button.
    m_refreshButton->setHidden(false);
}

void QELIssueGroupArticleOutlineView::updateWithArticles(std::vector<ArticleSummaryPtr> articles)
{
    m_issueDatasource->articles = std::move(articles);
    reloadData();
    // The colour depends on whether there are rows, so a new list can change it without any
    // scrolling.
    updateBackgroundColor();
}

// Whichever end is pulled past, what shows there continues what lies at that end.
void QELIssueGroupArticleOutlineView::updateBackgroundColor()
{
    // With rows, an offset of 99 gives the header's colour and 100 the rows' grey. An empty table
    // is grey at any offset.
    const bool showsTop = !m_issueDatasource->articles.empty() && contentOffset().y < kTopZone;
    const Color color = showsTop ? kHeaderColor : QELIssueGroupArticleOutlineCell::kBackgroundColor;
    // This runs on each scroll step, so the colour is set only when it differs.
    if (color != backgroundColor())
        setBackgroundColor(color);
}

float QELIssueGroupArticleOutlineView::heightForHeader(TableView&, int) { return kHeaderHeight; }

float QELIssueGroupArticleOutlineView::heightForRow(TableView&, IndexPath)
{
    return QELIssueGroupArticleOutlineCell::kHeight;
}

void QELIssueGroupArticleOutlineView::didSelectRow(TableView&, IndexPath path)
{
    const ArticleSummaryPtr article = m_issueDatasource->itemAtIndexPath(path);
    if (const auto select = selectArticle; select && article)
        select(m_issue, article);
    // The row is released even when no callback is set or the path lies beyond the list.
    deselectRow(path, true);
}

} // namespace lumora
