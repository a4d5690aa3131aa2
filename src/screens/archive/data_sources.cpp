/*
 * Supplies the cells, sizes, layout and tap targets of the issue grids. The base class serves
 * ordinary covers; the archive swaps in a header cell at its first position on a tablet and leaves
 * the other positions to the base, while the favourites differ only in the popover at startup. The
 * factories from cellClasses() must be registered with the grid before cellWithModel() dequeues by
 * their identifiers.
 */
#include "screens/archive/data_sources.h"

#include "platform/base/device.h"
#include "platform/base/user_defaults.h"
#include "platform/reactive/operators.h"
#include "screens/archive/cells/cover_cell.h"
#include "screens/archive/cells/header_cell.h"
#include "screens/archive/layouts.h"
#include "screens/contents/toc_helper.h"

namespace lumora {

namespace {

constexpr const char* kHasShownPopoverKey = "hasShownOfflinePopoverFirstTime";

Size coverSize()
{
    // Used both for the layout's item size and for making the regular cell, so the two agree.
    return isTablet() ? QELIssueGroupViewLayoutPad::kCoverSize : QELIssueGroupViewLayoutPhone::coverSize();
}

void showMainIssue(QELIssueGroupViewHeaderCell& cell, const QELIssueGroupViewModel& model)
{
    // A publication without issues has no outline to wait for.
    cell.clearTableAndShowSpinner(!model.issueId.isEmpty());
    // Both subscriptions live in the cell's binding, so a cell that moves on to another model no
    // longer hears from this one. A null issue is skipped and the spinner stays.
    model.mainIssueObject.signal() | skipNull()
        | subscribe(cell.binding(), [&cell](const IssuePtr& issue) { cell.setupTableUsingIssue(issue); });
    model.mainIssueError.signal() | subscribe(cell.binding(), [&cell](const std::optional<Error>& error) {
        // An error counts only while there is no issue, so a failed refresh doesn't replace an
        // outline that is already there.
        if (error && !cell.model()->mainIssueObject.get())
            cell.setupTableUsingError(*error);
    });
}

} // namespace

CoverCellPtr CoverGridDataSource::cellWithModel(
    CollectionView& grid, const CoverModelPtr& model, IndexPath, SelectedArticleCallback)
{
    const auto cell = grid.dequeue<QELIssueGroupViewCell>(kItemIdentifierRegularCell);
    cell->setupUsingIssueModel(model);
    return cell;
}

Size CoverGridDataSource::sizeForCellAtIndexPath(IndexPath) const { return coverSize(); }

QELIssueGroupViewDataSource::CellClasses CoverGridDataSource::cellClasses() const
{
    return {
        {kItemIdentifierRegularCell, [] { return make<QELIssueGroupViewCell>(coverSize()); }},
        {kItemIdentifierHeaderCell, [] { return make<QELIssueGroupViewHeaderCell>(); }},
    };
}

std::shared_ptr<FlowLayout> CoverGridDataSource::layoutForCollectionView() const
{
    if (isTablet())
        return make<QELIssueGroupViewLayoutPad>();
    return make<QELIssueGroupViewLayoutPhone>();
}

std::optional<QELControllerPushInfo> CoverGridDataSource::pushInfoForModel(const QELIssueGroupViewModel& model)
{
    if (model.issueId.isEmpty())
        return std::nullopt;
    return pushInfoForIssueWithPublicationId(model.publicationId, model.issueId);
}

QELControllerPushInfo CoverGridDataSource::pushInfoForIssueWithPublicationId(
    const QString& publicationId, const QString& issueId)
{
    QELControllerPushInfo info;
    // Without a controller the info goes back with its fields at their defaults. It is still a
    // value, so its presence alone doesn't prove that there is something to push.
    if (const IssueTOCPtr contents = QELTOCHelper::issueTOCControllerForPublicationId(publicationId, issueId)) {
        info.controller = contents;
        info.readySignal = contents->loadProgressSignal();
    }
    return info;
}

bool QELIssueGroupViewIssueDataSource::hasHeaderCellAtIndexPath(IndexPath path) const
{
    return isTablet() && path.row == 0;
}

Size QELIssueGroupViewIssueDataSource::sizeForCellAtIndexPath(IndexPath path) const
{
    // Asks the same question as cellWithModel(), so that a position's size fits the kind of cell
    // it gets.
    return hasHeaderCellAtIndexPath(path) ? QELIssueGroupViewHeaderCell::kSize : coverSize();
}

CoverCellPtr QELIssueGroupViewIssueDataSource::cellWithModel(
    CollectionView& grid, const CoverModelPtr& model, IndexPath path, SelectedArticleCallback onSelectArticle)
{
    if (!hasHeaderCellAtIndexPath(path))
        return CoverGridDataSource::cellWithModel(grid, model, path, std::move(onSelectArticle));

    const auto cell = grid.dequeue<QELIssueGroupViewHeaderCell>(kItemIdentifierHeaderCell);
    cell->setupUsingIssueModel(model);
    cell->refreshCallback = model->mainIssueRefreshBlock;
    cell->selectedArticleCallback = std::move(onSelectArticle);
    // Has to follow setupUsingIssueModel(): binding anew ends the cell's earlier subscriptions,
    // and the error handler reads the cell's model.
    showMainIssue(*cell, *model);
    return cell;
}

bool QELIssueGroupViewFavoritesDataSource::showPopoverAtStartup()
{
    // The key's presence decides, not its value. It is stored before the answer is given, so a
    // second call says no even if the caller showed nothing.
    if (UserDefaults::standard().contains(kHasShownPopoverKey))
        return false;
    UserDefaults::standard().set(kHasShownPopoverKey, "YES");
    return true;
}

} // namespace lumora
