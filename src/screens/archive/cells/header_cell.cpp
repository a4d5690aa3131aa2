/*
 * Sets the newest issue's cover beside an outline of its articles, and moves the info line and the
 * star into the outline's header. Taps and refreshes in the outline go out through the cell's two
 * callbacks, while the owner passes the outline its spinner, issue or error through the cell.
 */
#include "screens/archive/cells/header_cell.h"

#include "kits/geometry/accessors.h"
#include "platform/ui/controls/label.h"
#include "screens/archive/outline/outline_view.h"
#include "ui/components/indicators/favorite_indicator_view.h"

namespace lumora {

namespace {

// The cover spans two columns of the grid below, and the outline the third.
constexpr Rect kCoverFrame{0, 0, 625, 470};
// A gap of 25 follows the cover, and 650 + 300 fills the cell's width of 950. Below the cover, 4
// of the cell's 474 are left for the progress bar.
constexpr Rect kOutlineFrame{650, 0, 300, 470};

} // namespace

void QELIssueGroupViewHeaderCell::setup()
{
    QELIssueGroupViewSuperCell::setup();
    makeCoverViews(kCoverFrame);
    addOutline();
    // Creates the star, so it has to run before the star is moved below.
    setupSuperCell();

    // The info line and the star stand with the title, and follow it when the outline is pulled down.
    const auto& title = m_outline->titleLabel();
    m_outline->headerView()->addSubview(infoLabel());
    // Starts at the title's left edge and stops 10 short of the outline's right: with a title at
    // 10, the width is 300 - 10 - 10 = 280.
    infoLabel()->setFrame({frameMinX(title), frameMaxY(title), frameWidth(m_outline) - frameMinX(title) - 10, 22});
    infoLabel()->setAdjustsFontSizeToFitWidth(true);
    m_outline->headerView()->addSubview(favoriteIndicatorView());
    setFrameMinX(favoriteIndicatorView(), frameMaxX(title));
    setFrameMidY(favoriteIndicatorView(), frameMidY(title));
}

void QELIssueGroupViewHeaderCell::addOutline()
{
    m_outline = contentView()->add<QELIssueGroupArticleOutlineView>(kOutlineFrame);
    m_outline->refreshCallback = guarded(this, [this] {
        // The member is read at each call, so it may be set or replaced after setup, and an empty
        // one is skipped. The local copy keeps the function alive if it replaces the member while
        // it runs.
        if (const Task refresh = refreshCallback)
            refresh();
    });
    m_outline->selectArticle = guarded(this, [this](const IssuePtr& issue, const ArticleSummaryPtr& article) {
        if (const auto callback = selectedArticleCallback)
            callback(issue, article);
    });
}

void QELIssueGroupViewHeaderCell::setupUsingIssueModel(const CoverModelPtr& cover)
{
    QELIssueGroupViewSuperCell::setupUsingIssueModel(cover);
    // Just the text changes here; the star keeps the place that setup() gave it.
    m_outline->titleLabel()->setText(cover->title);
}

void QELIssueGroupViewHeaderCell::clearTableAndShowSpinner(bool showsSpinner)
{
    m_outline->clearTableAndShowSpinner(showsSpinner);
}

void QELIssueGroupViewHeaderCell::setupTableUsingIssue(const IssuePtr& issue) { m_outline->setupUsingIssue(issue); }

void QELIssueGroupViewHeaderCell::setupTableUsingError(const Error& error) { m_outline->setupUsingError(error); }

} // namespace lumora
