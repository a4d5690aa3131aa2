#include "screens/contents/edition/edition_toc.h"

#include "kits/animation/table_geometry.h"
#include "kits/geometry/accessors.h"
#include "platform/base/device.h"
#include "platform/reactive/operators.h"
#include "screens/contents/edition/section_cell.h"
#include "screens/contents/edition/section_divider_view.h"
#include "screens/reader/article_page_scroller.h"
#include "ui/components/indicators/page_control.h"
#include "ui/navigation/drop_down_menu.h"
#include "ui/navigation/main_controller.h"

#include <cmath>

namespace lumora {

using EditionTOC = QELSingleIssueHorizontalScreenshotTOC;

namespace {

constexpr const char* kFrontPageCell = "QELTOCFrontPageCell";
constexpr const char* kSectionCell = "QELTOCSectionCell";
constexpr const char* kArticleCell = "QELTOCArticleCell";
// The covers are pictures of the tablet's pages, on every device.
constexpr const char* kCoverFormat = "ipad_landscape";

constexpr float kDividerWidth = 57;
// In the table's own points: below the status strip, where the table darkens the top of every page.
constexpr float kPageControlMiddle = 34;
constexpr float kPageControlHeight = 8;
constexpr double kPageScrollerDelay = 0.3;

} // namespace

QELIssueHorizontalTableView& EditionTOC::tableView()
{
    view();
    return *m_tableView;
}

void EditionTOC::viewDidLoad()
{
    SingleIssueTableOfContents::viewDidLoad();
    setStyle(ScreenStyle::LightStatusBar);
    setupTableView();
    setupPageControl();
    setupSectionMenu([this](int section) { m_tableView->setCurrentSectionIndex(section + 1); });
    model()->issue.signal() | skipNull() | subscribe(lifetime(), [this](const IssuePtr& issue) { showIssue(issue); });

    // Once the screen's own entrance has had the time that it needs.
    lifetime().add(mainQueue().after(kPageScrollerDelay, [this] { pageScroller(); }));
}

void EditionTOC::setupTableView()
{
    m_tableView = make<QELIssueHorizontalTableView>(Rect::ofSize(kEditionSize));
    m_tableView->setDelegate(weak(this));
    m_tableView->sectionCoverScroll().registerCell<QELTOCFrontPageCell>(kFrontPageCell);
    m_tableView->sectionCoverScroll().registerCell<QELTOCSectionCell>(kSectionCell);
    m_tableView->articleCoverScroll().registerCell<QELTOCArticleCell>(kArticleCell);
    m_tableView->setClipsToBounds(true);
    view()->insertSubviewBelow(m_tableView, topBar().get());

    // A phone shows the same layout in small. Cut off instead, it would have no room for the pull that closes it.
    if (const float scale = boundsWidth(view()) / kEditionSize.width; scale < 1) {
        m_tableView->setTransform(Transform3D::scale(scale, scale));
        m_tableView->setCenter(boundsCenter(view()));
        view()->setBackgroundColor(Color::black());
    }
}

// It shows the pages at their own size on a phone too, across the top of the table.
void EditionTOC::setupPageControl()
{
    const Rect table = m_tableView->frame();
    const float middle = m_tableView->convertPointTo({0, kPageControlMiddle}, view().get()).y;
    m_pageControl
        = make<QELPageControl>(Rect{table.x, middle - kPageControlHeight / 2, table.width, kPageControlHeight});
    view()->insertSubviewAbove(m_pageControl, m_tableView.get());
}

void EditionTOC::showIssue(const IssuePtr& issue)
{
    m_issue = issue;
    m_articles.clear();
    for (const SectionPtr& section : issue->sections())
        m_articles.push_back(issue->summariesForSection(*section));

    // A new row of pages highlights none, and takes no touches.
    m_pageControl->setNumberOfPages(int(m_articles.size()) + 1);
    m_tableView->reloadData();
    m_pageControl->setCurrentPage(std::max(*m_tableView->currentSectionIndex(), QELPageControl::kCloseItem));
    showIssueTitle(*issue);
    reportOpening(*issue, issue->publicationId);
}

Signal<float> EditionTOC::loadProgressSignal()
{
    // The view follows the issue from here on, so the table has it by the time its cover is asked about.
    const Signal<Unit> coverHasEnded = tableView().coverImageIsLoadedSignal() | ignoreErrors();
    const Signal<float> afterIssue = coverHasEnded | then([] { return Signal<float>::just(1); }) | startWith(0.66f);
    return firstIssue() | flatMap([afterIssue] { return afterIssue; }) | startWith(0.33f);
}

ArticleSummaryPtr EditionTOC::summaryAt(IndexPath path) const
{
    const bool exists = size_t(path.section) < m_articles.size() && size_t(path.row) < m_articles[path.section].size();
    return exists ? m_articles[path.section][path.row] : nullptr;
}

CafSummaryPtr EditionTOC::formatAt(IndexPath path, const char* formatName) const
{
    const ArticleSummaryPtr summary = summaryAt(path);
    return summary ? summary->formatForKey(formatName) : nullptr;
}

int EditionTOC::numberOfSections(Table&) { return int(m_articles.size()); }

int EditionTOC::numberOfRowsInSection(Table&, int section) { return int(m_articles.at(section).size()); }

TableViewCellPtr EditionTOC::cellForFrontPage(Table& table)
{
    const auto cell = table.dequeueCellForSectionCover<QELTOCFrontPageCell>(kFrontPageCell);
    cell->setImageSource(m_issue ? m_issue->cover : nullptr, context());
    m_previousSection = 0;
    return cell;
}

TableViewCellPtr EditionTOC::cellForSectionCover(Table& table, int section)
{
    const auto cell = table.dequeueCellForSectionCover<QELTOCSectionCell>(kSectionCell);
    cell->cleanForReuse();
    // Without a picture, the screen beneath would show through.
    cell->contentView()->setBackgroundColor(m_issue->sections().at(section)->primaryColor);
    if (const CafSummaryPtr ownCover = formatAt({section, 0}, kSectionCoverFormat)) {
        cell->setUseParallax(false);
        cell->setImageSource(ownCover->coverImage, context());
    } else {
        fillWithLeadingArticle(*cell, formatAt({section, 0}, kCoverFormat).get(), section);
    }
    m_previousSection = section;
    return cell;
}

void EditionTOC::fillWithLeadingArticle(QELTOCSectionCell& cell, const QELCafSummary* article, int section)
{
    using Entrance = QELTOCSectionCell::Entrance;
    const bool isForward = section >= m_previousSection;
    cell.setUseParallax(true);
    if (article)
        cell.setTitle(article->title, article->excerpt, isForward ? Entrance::FromRight : Entrance::FromLeft);

    if (m_tableView->sectionScrollIsTracking())
        cell.setParallaxProgress(isForward ? 0 : 1);
    else
        cell.setParallaxProgress(m_tableView->isScrolling() ? 0 : currentParallaxProgress());
    cell.setImageSource(article ? article->cardImages() : nullptr, context());
}

TableViewCellPtr EditionTOC::cellForArticleCover(Table& table, IndexPath path)
{
    const auto cell = table.dequeueCellForArticleCover<QELTOCArticleCell>(kArticleCell, path);
    const CafSummaryPtr format = formatAt(path, kCoverFormat);
    cell->setImageSource(format ? format->coverImage : nullptr, context());
    return cell;
}

ViewPtr EditionTOC::viewForArticleCoverSectionDivider(Table&, int index)
{
    const auto divider = m_sectionTitleFactory.borrowOrCreate<QELArticleScrollSectionView>();
    const QELSection& section = *m_issue->sections().at(index);
    divider->setTitle(section.title);
    divider->setSectionColor(section.primaryColor);
    return divider;
}

void EditionTOC::didEndDisplayingHeaderView(Table&, View& header, int)
{
    m_sectionTitleFactory.reuse(strong(dynamic_cast<QELArticleScrollSectionView*>(&header)));
}

float EditionTOC::widthForArticleCover(Table& table, IndexPath, float)
{
    return float(std::round(frameHeight(table.articleCoverScroll()) / 3.0 * 4.0));
}

float EditionTOC::widthForArticleCoverSectionDivider(Table&, int) { return kDividerWidth; }

// How far the lower band has come through the section at its left edge.
float EditionTOC::currentParallaxProgress()
{
    const TableView& band = m_tableView->articleCoverScroll();
    const Rect section = band.rectForSection(hxs_indexOfVisibleSectionAtTop(band).value_or(0));
    return section.height > 0 ? (contentOffsetY(band) - section.y) / section.height : 0;
}

void EditionTOC::didScrollInScrollView(Table& table, ScrollView& band)
{
    if (&band != &table.articleCoverScroll())
        return;
    const int page = hxs_indexOfVisibleSectionAtTop(table.articleCoverScroll()).value_or(0) + 1;
    if (const auto cover
        = std::dynamic_pointer_cast<QELTOCSectionCell>(table.sectionCoverScroll().cellForRow({page, 0})))
        cover->setParallaxProgress(currentParallaxProgress());
}

void EditionTOC::changedCurrentSection(Table&, int section)
{
    // The front page is the first page, and the close item stands for closing.
    m_pageControl->setCurrentPage(std::max(section + 1, QELPageControl::kCloseItem));
    if (section >= 0)
        dropDownMenu()->selectButtonAtIndex(section, SelectionCause::Code);
}

void EditionTOC::userTappedFrontpage(Table&)
{
    openIssueAndShowArticleWithId(m_issue ? m_issue->mainArticleId : QString());
}

void EditionTOC::userTappedToSeeSection(Table& table, int section) { userTappedToSeeArticle(table, {section, 0}); }

void EditionTOC::userTappedToSeeArticle(Table&, IndexPath path)
{
    const ArticleSummaryPtr summary = summaryAt(path);
    openIssueAndShowArticleWithId(summary ? summary->articleId : QString());
}

void EditionTOC::openIssueAndShowArticleWithId(const QString& articleId)
{
    // A phone's reader cannot bring its bar back, and without the bar there is no way out of it.
    if (isTablet() && !QELMainController::getInstance().gotController(&pageScroller()))
        pageScroller().setStyle(ScreenStyle::FullScreen);
    SingleIssueTableOfContents::openIssueAndShowArticleWithId(articleId);
}

void EditionTOC::userWantsToClose(Table&)
{
    // The bar is hidden, but its button knows whether this screen was pushed or is the root.
    if (const TopBarItemPtr button = topBar()->leftItem(); button && button->actionBlock)
        button->actionBlock();
}

} // namespace lumora
