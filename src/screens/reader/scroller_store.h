// The two decisions that the reader leaves to a store: how pages move, and where to go on after the run is rebuilt.
#pragma once

#include "screens/reader/run/page_run_kind.h"

namespace lumora {

class QELArticlePageScrollerStore {
public:
    virtual ~QELArticlePageScrollerStore() = default;

    // Never null, and always the same.
    virtual PageRunKindPtr pageRunKind() const = 0;
    // The page of the new run that continues the one that the reader was on, if any.
    virtual QELPageRunObject newActivePathWhenUpdatingPageRunTable(
        const QELPageRunTable& newTable, const std::optional<QELPageRunObject>& currentPath) const
        = 0;
};

using ScrollerStorePtr = std::shared_ptr<const QELArticlePageScrollerStore>;

class QELArticlePageScrollerStoreSimple final : public QELArticlePageScrollerStore {
public:
    // Asks the configuration of this moment. An empty id gets the settings that publications have by default.
    explicit QELArticlePageScrollerStoreSimple(const QString& publicationId);
    explicit QELArticlePageScrollerStoreSimple(PageRunKindPtr);

    // A pair that names no kind gives the flat grid.
    static PageRunKindPtr pageRunKindFor(const QString& horizontal, const QString& vertical);

    PageRunKindPtr pageRunKind() const override { return m_kind; }
    // The same page of the same article, or its last. When the article is gone, the one that has taken its place.
    QELPageRunObject newActivePathWhenUpdatingPageRunTable(
        const QELPageRunTable&, const std::optional<QELPageRunObject>&) const override;

private:
    const PageRunKindPtr m_kind;
};

} // namespace lumora
