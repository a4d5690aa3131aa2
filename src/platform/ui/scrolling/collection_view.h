// A scrolling set of items in sections, placed by a layout, with cells for the visible items only.
#pragma once

#include "platform/ui/scrolling/collection_view_layout.h"
#include "platform/ui/scrolling/reusable_view.h"
#include "platform/ui/scrolling/scroll_view.h"

namespace lumora {

class CollectionViewCell : public Cell {
public:
    using Cell::Cell;
};

using CollectionViewCellPtr = std::shared_ptr<CollectionViewCell>;

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;

    virtual int numberOfSections(CollectionView&) { return 1; }
    virtual int numberOfItems(CollectionView&, int section) = 0;
    virtual CollectionViewCellPtr cellForItem(CollectionView&, IndexPath) = 0;
    virtual std::shared_ptr<ReusableView> supplementaryView(CollectionView&, ElementKind, int /* section */)
    {
        return nullptr;
    }
};

class CollectionViewDelegate : public virtual ScrollViewDelegate {
public:
    virtual void willDisplayCell(CollectionView&, CollectionViewCell&, IndexPath) {}
    virtual void didEndDisplayingCell(CollectionView&, CollectionViewCell&, IndexPath) {}
    virtual bool shouldSelectItem(CollectionView&, IndexPath) { return true; }
    virtual void didSelectItem(CollectionView&, IndexPath) {}

    // For the flow layout, which uses its own value where these give none.
    virtual std::optional<Size> sizeForItem(CollectionView&, IndexPath) { return std::nullopt; }
    virtual std::optional<Size> sizeForHeader(CollectionView&, int /* section */) { return std::nullopt; }
    virtual std::optional<Size> sizeForFooter(CollectionView&, int /* section */) { return std::nullopt; }
    virtual std::optional<Insets> insetForSection(CollectionView&, int /* section */) { return std::nullopt; }
};

class CollectionView : public ScrollView {
public:
    CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout>);
    ~CollectionView() override;

    const std::shared_ptr<CollectionViewLayout>& layout() const;
    void setDataSource(std::weak_ptr<CollectionViewDataSource>);
    std::shared_ptr<CollectionViewDelegate> collectionDelegate() const;
    void setDelegate(std::weak_ptr<CollectionViewDelegate>);

    // Cells and supplementary views share one set of identifiers. `T` is made with make<T>().
    template<typename T>
    void registerView(const QString& identifier)
    {
        registerView(identifier, [] { return make<T>(); });
    }
    void registerView(const QString& identifier, ReusableView::Factory);
    // The view has the frame of what is being asked for. The identifier must be registered.
    template<typename T = CollectionViewCell>
    std::shared_ptr<T> dequeue(const QString& identifier)
    {
        return std::dynamic_pointer_cast<T>(dequeueView(identifier));
    }

    // The cells follow at the next layout.
    void reloadData();
    void invalidateLayout();

    // The data source has the new items by the end of `updates`. Deletions name old places, insertions new ones.
    // Changes that do not add up to the new counts become a reload. Outside a batch, each call is a batch of its own.
    void performBatchUpdates(const Task& updates, AnimationCompletion = {});
    void insertItems(const std::vector<IndexPath>&);
    void deleteItems(const std::vector<IndexPath>&);

    int numberOfSections() const;
    int numberOfItems(int section) const;
    std::optional<LayoutAttributes> attributesForItem(IndexPath) const;
    std::optional<LayoutAttributes> attributesForSupplementaryView(ElementKind, int section) const;
    std::optional<IndexPath> indexPathForItemAt(Point) const;

    // Only what is in view has a cell. The lists are in order.
    std::vector<IndexPath> indexPathsForVisibleItems();
    std::vector<CollectionViewCellPtr> visibleCells();
    CollectionViewCellPtr cellForItem(IndexPath);
    std::optional<IndexPath> indexPathForCell(const View*) const;

    // Sideways, Top is the left edge and Bottom the right.
    void scrollToItem(IndexPath, ScrollPosition, bool animated);

    // One item at most is selected. Selecting by code tells the delegate nothing.
    void setAllowsSelection(bool);
    std::optional<IndexPath> indexPathForSelectedItem() const;
    void selectItem(std::optional<IndexPath>, bool animated = false);

    void layoutSubviews() override;
    void touchesBegan(const Touches&) override;
    void touchesMoved(const Touches&) override;
    void touchesEnded(const Touches&) override;
    void touchesCancelled(const Touches&) override;

protected:
    void setup() override;

private:
    std::shared_ptr<ReusableView> dequeueView(const QString& identifier);

    struct Collection;
    const std::unique_ptr<Collection> m_collection;
};

} // namespace lumora
