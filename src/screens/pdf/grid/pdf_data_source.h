// A grid of a publication's PDF editions, whose covers download their file and open it.
#pragma once

#include "screens/archive/data_sources.h"

namespace lumora {

class QELIssueGroupViewStore;

class QELIssueGroupViewPDFDataSource final : public QELIssueGroupViewDataSource {
public:
    // The store must have its publication.
    CoverCellPtr cellWithStore(CollectionView&, const QELIssueGroupViewStore&, IndexPath) const;

    // The screen is an empty wrapper. The ready signal fetches the file, and puts the edition screen inside it.
    // When that fails, the cover flies back, an alert says why, and a file that would not open is forgotten.
    static QELControllerPushInfo pushInfoForPDFWithIssueSummary(const IssueSummaryPtr&);
    // No parameter names an edition, so the ready signal fails.
    static QELControllerPushInfo pushInfoForParameters(const QJsonObject&);

    Size sizeForCellAtIndexPath(IndexPath) const override;
    CellClasses cellClasses() const override;
    std::shared_ptr<FlowLayout> layoutForCollectionView() const override;

    // A cover model does not know the address of a file, so its cell opens nothing.
    CoverCellPtr cellWithModel(CollectionView&, const CoverModelPtr&, IndexPath, SelectedArticleCallback) override;
    std::optional<QELControllerPushInfo> pushInfoForModel(const QELIssueGroupViewModel&) override { return {}; }
};

} // namespace lumora
