// What sets one kind of issue grid apart from another: its cells, their sizes and layout, and what a tap opens.
#pragma once

#include "platform/ui/scrolling/collection_view.h"
#include "screens/archive/models/view_model.h"
#include "ui/navigation/controller_push_info.h"

#include <map>

namespace lumora {

class QELIssueGroupViewSuperCell;
using CoverCellPtr = std::shared_ptr<QELIssueGroupViewSuperCell>;

inline constexpr const char* kItemIdentifierRegularCell = "ItemIdentifierRegularCell";
inline constexpr const char* kItemIdentifierHeaderCell = "ItemIdentifierHeaderCell";

class QELIssueGroupViewDataSource {
public:
    // How to make the cell of each reuse identifier.
    using CellClasses = std::map<QString, ReusableView::Factory>;

    virtual ~QELIssueGroupViewDataSource() = default;

    // A dequeued cell, set up for the model.
    virtual CoverCellPtr cellWithModel(CollectionView&, const CoverModelPtr&, IndexPath, SelectedArticleCallback) = 0;
    virtual Size sizeForCellAtIndexPath(IndexPath) const = 0;
    virtual CellClasses cellClasses() const = 0;
    virtual std::shared_ptr<FlowLayout> layoutForCollectionView() const = 0;
    // Nothing for a cover that opens nothing.
    virtual std::optional<QELControllerPushInfo> pushInfoForModel(const QELIssueGroupViewModel&) = 0;

    // Asked once, when the first covers arrive.
    virtual bool showPopoverAtStartup() { return false; }
    // Whether that position has a cell of its own kind, which cannot slide to another position or be slid into.
    virtual bool hasHeaderCellAtIndexPath(IndexPath) const { return false; }
};

// A grid of ordinary covers that open their issue's table of contents.
class CoverGridDataSource : public QELIssueGroupViewDataSource {
public:
    static QELControllerPushInfo pushInfoForIssueWithPublicationId(
        const QString& publicationId, const QString& issueId);

    CoverCellPtr cellWithModel(CollectionView&, const CoverModelPtr&, IndexPath, SelectedArticleCallback) override;
    Size sizeForCellAtIndexPath(IndexPath) const override;
    CellClasses cellClasses() const override;
    std::shared_ptr<FlowLayout> layoutForCollectionView() const override;
    std::optional<QELControllerPushInfo> pushInfoForModel(const QELIssueGroupViewModel&) override;
};

// On the tablet the newest issue heads the archive, with the outline of its articles.
class QELIssueGroupViewIssueDataSource final : public CoverGridDataSource {
public:
    CoverCellPtr cellWithModel(CollectionView&, const CoverModelPtr&, IndexPath, SelectedArticleCallback) override;
    Size sizeForCellAtIndexPath(IndexPath) const override;
    bool hasHeaderCellAtIndexPath(IndexPath) const override;
};

class QELIssueGroupViewFavoritesDataSource final : public CoverGridDataSource {
public:
    // Yes the first time ever.
    bool showPopoverAtStartup() override;
};

} // namespace lumora
