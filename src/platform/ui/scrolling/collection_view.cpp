/*
 * Shows the part of a layout that lies within the bounds, borrowing cells from a pool and giving
 * them back when they leave. Nearly everything meets in Collection::place(), which prepares the
 * layout, retires what is no longer wanted, moves what stays and asks the data source for the
 * rest. Changes to the data or layout just invalidate, and the next layout pass or question about
 * visible cells places again. A batch collects its changes while placing is held off, then either
 * animates from old places to new ones or falls back to a reload. Touches highlight a cell first
 * and select it when they end.
 */
#include "platform/ui/scrolling/collection_view.h"

#include "platform/base/assert.h"
#include "platform/base/queue.h"
#include "platform/ui/scrolling/visible_cells.h"
#include "platform/ui/view_animation.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <set>

namespace lumora {
namespace {

constexpr double kUpdateSeconds = 0.3;

// The changes gathered during performBatchUpdates(). Deleted paths count in the old data and
// inserted ones in the new. Being sets, they drop duplicates and run in ascending order, which
// newPlaceOf() depends on.
struct Batch {
    std::set<IndexPath> deleted;
    std::set<IndexPath> inserted;

    // Checks that the changes explain the new counts. With 3 items before, one deletion and two
    // insertions, the section must now hold 3 - 1 + 2 = 4. The number of sections has to stay the
    // same, and a path outside its own list of counts fails the check before it could index out of
    // range below.
    bool leadsFrom(std::vector<int> before, const std::vector<int>& after) const
    {
        const auto exists = [](IndexPath path, const std::vector<int>& counts) {
            return path.section >= 0 && path.section < std::ssize(counts) && path.row >= 0
                && path.row < counts[path.section];
        };
        if (before.size() != after.size()
            || !std::all_of(deleted.begin(), deleted.end(), [&](IndexPath path) { return exists(path, before); })
            || !std::all_of(inserted.begin(), inserted.end(), [&](IndexPath path) { return exists(path, after); }))
            return false;
        for (const IndexPath path : deleted)
            --before[path.section];
        for (const IndexPath path : inserted)
            ++before[path.section];
        return before == after;
    }

    // Nothing for an item that was deleted.
    std::optional<IndexPath> newPlaceOf(IndexPath path) const
    {
        if (deleted.contains(path))
            return std::nullopt;
        // First closes the gaps left by deletions, then makes room for insertions, lowest row
        // first, since each one shifts the row that the next is compared with. With row 1 deleted
        // and rows 0 and 4 inserted, old row 4 becomes 3, then 4, then 5.
        path.row -= int(std::distance(deleted.lower_bound({path.section, 0}), deleted.lower_bound(path)));
        for (const IndexPath added : inserted)
            path.row += added.section == path.section && added.row <= path.row;
        return path;
    }
};

} // namespace

// The state behind a CollectionView, and the work of matching the views on screen to the layout.
struct CollectionView::Collection {
    using SupplementKey = std::pair<int, ElementKind>;

    CollectionView& view;
    std::shared_ptr<CollectionViewLayout> layout;
    std::weak_ptr<CollectionViewDataSource> dataSource;
    std::weak_ptr<CollectionViewDelegate> delegate;

    // The counts as last read from the data source. They are kept until a reload, a new data
    // source or the end of a batch, so that a batch can compare the old counts with the new.
    std::optional<std::vector<int>> knownCounts;
    // The size of the bounds that the layout was last prepared for.
    Size preparedSize;
    // Set while place() runs, so that a call back into it from the data source or delegate returns
    // at once.
    bool isPlacing = false;
    // The frame of the element that the data source is being asked for. dequeueView() gives it to
    // the view it hands out.
    std::optional<Rect> frameBeingFilled;
    // Present while the updates of a batch run. Until it is gone, place() does nothing, because
    // data and layout may disagree.
    std::optional<Batch> batch;
    VisibleCells cells;
    // Headers and footers by section and kind. A null entry means that the source was asked and
    // gave none, so it isn't asked again while that element stays in view.
    std::map<SupplementKey, ViewPtr> supplements;

    const std::vector<int>& counts();
    CollectionViewLayout& preparedLayout();
    void place();
    void show(const LayoutAttributes&);
    void hideCell(IndexPath);
    void retire(const CellPtr&, IndexPath);
    void hideSupplement(SupplementKey);
    void animateBatch(const Batch&, AnimationCompletion);
};

const std::vector<int>& CollectionView::Collection::counts()
{
    if (!knownCounts) {
        const auto source = dataSource.lock();
        // Without a data source there are no sections. Negative answers count as 0.
        std::vector<int> read(source ? std::max(source->numberOfSections(view), 0) : 0);
        for (int section = 0; section < std::ssize(read); ++section)
            read[section] = std::max(source->numberOfItems(view, section), 0);
        knownCounts = std::move(read);
    }
    return *knownCounts;
}

CollectionViewLayout& CollectionView::Collection::preparedLayout()
{
    // A new size discards the layout. Scrolling moves just the origin of the bounds and so keeps
    // it.
    if (std::exchange(preparedSize, view.bounds().size()) != preparedSize)
        layout->invalidate();
    if (!layout->m_isPrepared) {
        layout->prepareIfNeeded();
        view.setContentSize(layout->contentSize());
    }
    return *layout;
}

// The data source may ask for cells while it makes one; it then gets those that are there so far.
void CollectionView::Collection::place()
{
    if (isPlacing || batch)
        return;
    const QScopedValueRollback placing(isPlacing, true);
    view.setContentSize(preparedLayout().contentSize());

    const std::vector<LayoutAttributes> wanted = layout->attributesInRect(view.bounds());
    const auto isWanted = [&](ElementKind kind, IndexPath path) {
        return std::any_of(wanted.begin(), wanted.end(),
            [&](const LayoutAttributes& each) { return each.kind == kind && each.indexPath == path; });
    };
    // Goes through a copy, since hideCell() takes entries out of the original.
    for (const auto& [path, cell] : std::map(cells.all())) {
        if (!isWanted(ElementKind::Cell, path))
            hideCell(path);
    }
    for (const auto& [key, shown] : std::map(supplements)) {
        if (!isWanted(key.second, {key.first, 0}))
            hideSupplement(key);
    }

    for (const LayoutAttributes& each : wanted) {
        const auto supplement = supplements.find({each.indexPath.section, each.kind});
        const ViewPtr shown = supplement != supplements.end() ? supplement->second
            : each.kind == ElementKind::Cell                  ? cells.at(each.indexPath)
                                                              : nullptr;
        // By centre and size, since owners tilt and scale their cells.
        if (shown && (shown->center() != each.frame.center() || shown->bounds().size() != each.frame.size())) {
            shown->setBounds(Rect::ofSize(each.frame.size()));
            shown->setCenter(each.frame.center());
        } else if (!shown && supplement == supplements.end()) {
            // A new view appears in its place at once, even inside an animation. The views moved
            // above do take part in the animation around them, which is how cells slide in a
            // batch.
            withoutAnimation([&] { show(each); });
        }
    }
}

void CollectionView::Collection::show(const LayoutAttributes& element)
{
    const auto source = dataSource.lock();
    const IndexPath path = element.indexPath;
    // The source may have shrunk, with the reload still to come.
    if (!source || path.section >= source->numberOfSections(view))
        return;

    const QScopedValueRollback filling(frameBeingFilled, std::optional(element.frame));
    CollectionViewCellPtr cell;
    ViewPtr shown;
    // Stored even when null, which tells place() not to ask again.
    if (element.kind != ElementKind::Cell)
        supplements[{path.section, element.kind}] = shown = source->supplementaryView(view, element.kind, path.section);
    else if (path.row < source->numberOfItems(view, path.section))
        shown = cell = source->cellForItem(view, path);
    if (!shown)
        return;

    shown->setFrame(element.frame);
    shown->setHidden(false);
    // Behind whatever the owner has put in the collection view.
    if (shown->superview() != &view)
        view.insertSubview(shown, 0);
    if (cell) {
        // Added before the delegate hears of it, so that the delegate can already look the cell up
        // by its path.
        cells.add(path, cell);
        if (const auto listener = delegate.lock())
            listener->willDisplayCell(view, *cell, path);
    }
    // Comes after the delegate had its chance to change the cell, and still within the caller's
    // withoutAnimation(), so that the contents don't slide into place.
    shown->layoutIfNeeded();
}

void CollectionView::Collection::hideCell(IndexPath path)
{
    if (const CellPtr cell = cells.take(path))
        retire(cell, path);
}

// The path is the one the cell was shown under, which after a batch may belong to another item.
// The caller has to have taken the cell out of the shown ones already.
void CollectionView::Collection::retire(const CellPtr& cell, IndexPath path)
{
    cells.recycle(cell);
    if (const auto listener = delegate.lock())
        listener->didEndDisplayingCell(view, static_cast<CollectionViewCell&>(*cell), path);
}

void CollectionView::Collection::hideSupplement(SupplementKey key)
{
    // Removes the entry even when it is null, so that the source is asked again once the element
    // comes back into view.
    if (const auto node = supplements.extract(key); node && node.mapped())
        cells.recycle(node.mapped());
}

// Cells that stay slide to their new places, those that go fade out, and those that come into view fade in.
void CollectionView::Collection::animateBatch(const Batch& changes, AnimationCompletion completion)
{
    // The selection is put away under its old path and set again under its new one, once the cells
    // have been added there. If the selected item was deleted, nothing is selected.
    const std::optional<IndexPath> selected = cells.selected();
    cells.select(std::nullopt, false);
    std::map<IndexPath, CellPtr> staying;
    std::map<IndexPath, CellPtr> leaving;
    // Sorts the shown cells by whether their item will still be in view. Those staying are keyed
    // by their new path, those leaving by their old one. An item that survives but moves out of
    // view counts as leaving.
    for (const auto& [path, cell] : std::map(cells.all())) {
        cells.take(path);
        const auto newPath = changes.newPlaceOf(path);
        const auto place = newPath ? preparedLayout().attributesForItem(*newPath) : std::nullopt;
        if (place && place->frame.intersects(view.bounds()))
            staying[*newPath] = cell;
        else
            leaving[path] = cell;
    }
    // Added only after the old paths have been cleared. If row 0 is deleted, old row 1 becomes row
    // 0, and old row 2 takes row 1, so doing both in one pass could overwrite a cell that is yet
    // to be moved.
    for (const auto& [path, cell] : staying)
        cells.add(path, cell);
    cells.select(selected ? changes.newPlaceOf(*selected) : std::nullopt, false);

    const auto move = [&] {
        place();
        for (const auto& [path, cell] : leaving)
            cell->setAlpha(0);
        for (const auto& [path, cell] : cells.all()) {
            // Whatever is shown now but didn't stay was made by place() just above. It is made
            // transparent without animation, so that the fade has a start to run from.
            if (staying.contains(path))
                continue;
            withoutAnimation([shown = cell] { shown->setAlpha(0); });
            cell->setAlpha(1);
        }
    };
    // The leaving cells are copied in, as they are needed after this method has returned. They go
    // back to the pool only now, so that none is handed out again during its fade, and they become
    // opaque again for their next use.
    const auto tidyUp = guarded(&view, [this, leaving] {
        for (const auto& [path, cell] : leaving) {
            retire(cell, path);
            cell->setAlpha(1);
        }
    });
    animate({.duration = kUpdateSeconds, .allowsUserInteraction = true}, move,
        [tidyUp = Task(tidyUp), completion = std::move(completion)](bool finished) {
            // Comes before the caller's completion, which thus finds the leaving cells already
            // retired.
            tidyUp();
            if (completion)
                completion(finished);
        });
}

CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout)
    : ScrollView(frame)
    , m_collection(new Collection{*this, std::move(layout)})
{
    LUMORA_ASSERT_PARAMETER(m_collection->layout);
    m_collection->layout->m_collectionView = this;
}

CollectionView::~CollectionView()
{
    // The layout is shared and may outlive this view, or belong to another collection view by now.
    // The link is cut only if it still points here.
    if (layout()->m_collectionView == this)
        layout()->m_collectionView = nullptr;
}

void CollectionView::setup()
{
    ScrollView::setup();
    setMultipleTouchEnabled(false);
    invalidateLayout();
}

const std::shared_ptr<CollectionViewLayout>& CollectionView::layout() const { return m_collection->layout; }

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> source)
{
    m_collection->dataSource = std::move(source);
    // Forgets the counts of the former source. Cells on screen stay as long as the layout still
    // wants them; reloadData() is what replaces them.
    m_collection->knownCounts.reset();
    invalidateLayout();
}

std::shared_ptr<CollectionViewDelegate> CollectionView::collectionDelegate() const
{
    return m_collection->delegate.lock();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate)
{
    // The scroll view gets its own reference to the same delegate. The layout is invalidated below
    // because a flow layout takes sizes and insets from the delegate.
    ScrollView::setDelegate(delegate);
    m_collection->delegate = std::move(delegate);
    invalidateLayout();
}

void CollectionView::registerView(const QString& identifier, ReusableView::Factory factory)
{
    m_collection->cells.registerView(identifier, std::move(factory));
}

std::shared_ptr<ReusableView> CollectionView::dequeueView(const QString& identifier)
{
    const auto view = m_collection->cells.dequeue(identifier);
    LUMORA_ASSERT(view, "No view is registered as %@", identifier);
    // Gives the view its final size before the data source fills it. A view dequeued at another
    // time keeps the frame it has.
    if (m_collection->frameBeingFilled)
        view->setFrame(*m_collection->frameBeingFilled);
    return view;
}

void CollectionView::reloadData()
{
    Collection& collection = *m_collection;
    // The selection goes first, while the cells are still there. Then the shown views return to
    // the pool, and the next placing asks the source for them anew.
    collection.cells.select(std::nullopt, false);
    for (const auto& [path, cell] : std::map(collection.cells.all()))
        collection.hideCell(path);
    for (const auto& [key, shown] : std::map(collection.supplements))
        collection.hideSupplement(key);
    collection.knownCounts.reset();
    invalidateLayout();
}

void CollectionView::invalidateLayout() { layout()->invalidate(); }

void CollectionView::performBatchUpdates(const Task& updates, AnimationCompletion completion)
{
    Collection& collection = *m_collection;
    // A batch within a batch adds its changes to the outer one. Only the outermost call compares
    // counts and updates the screen.
    const bool isOutermost = !collection.batch;
    if (isOutermost)
        collection.batch.emplace();
    if (updates)
        updates();

    if (isOutermost) {
        // The batch has to be cleared first, or place() would do nothing. The old counts are then
        // set aside and the layout invalidated, so that counts() and the layout both work from the
        // new data.
        const Batch changes = *std::exchange(collection.batch, std::nullopt);
        const auto before = std::exchange(collection.knownCounts, std::nullopt);
        invalidateLayout();
        // If the counts were never read, there is nothing to compare with and the view reloads.
        if (before && changes.leadsFrom(*before, collection.counts()))
            return collection.animateBatch(changes, std::move(completion));
        reloadData();
    }
    // Reached after a reload and for inner batches. The completion runs later from the main queue,
    // not within this call.
    if (completion)
        mainQueue().async([completion = std::move(completion)] { completion(true); });
}

void CollectionView::insertItems(const std::vector<IndexPath>& paths)
{
    // The batch exists by the time this runs, because performBatchUpdates() creates it or joins an
    // open one.
    performBatchUpdates([&] { m_collection->batch->inserted.insert(paths.begin(), paths.end()); });
}

void CollectionView::deleteItems(const std::vector<IndexPath>& paths)
{
    performBatchUpdates([&] { m_collection->batch->deleted.insert(paths.begin(), paths.end()); });
}

int CollectionView::numberOfSections() const { return int(m_collection->counts().size()); }

int CollectionView::numberOfItems(int section) const
{
    // A section out of range has no items.
    return section >= 0 && section < numberOfSections() ? m_collection->counts()[section] : 0;
}

std::optional<LayoutAttributes> CollectionView::attributesForItem(IndexPath path) const
{
    return m_collection->preparedLayout().attributesForItem(path);
}

std::optional<LayoutAttributes> CollectionView::attributesForSupplementaryView(ElementKind kind, int section) const
{
    return m_collection->preparedLayout().attributesForSupplementaryView(kind, section);
}

std::optional<IndexPath> CollectionView::indexPathForItemAt(Point point) const
{
    // A whole view's worth is asked for, since a subclass may move items within their line.
    for (const auto& each : m_collection->preparedLayout().attributesInRect(Rect::around(point, bounds().size() * 2))) {
        if (each.kind == ElementKind::Cell && each.frame.contains(point))
            return each.indexPath;
    }
    return std::nullopt;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems()
{
    // Placing first brings the cells up to date with scrolling or a reload whose layout is still
    // to come. During a batch it has no effect, and the cells are those from before.
    m_collection->place();
    std::vector<IndexPath> paths;
    for (const auto& [path, cell] : m_collection->cells.all())
        paths.push_back(path);
    return paths;
}

std::vector<CollectionViewCellPtr> CollectionView::visibleCells()
{
    m_collection->place();
    std::vector<CollectionViewCellPtr> cells;
    for (const auto& [path, cell] : m_collection->cells.all())
        cells.push_back(std::static_pointer_cast<CollectionViewCell>(cell));
    return cells;
}

CollectionViewCellPtr CollectionView::cellForItem(IndexPath path)
{
    m_collection->place();
    return std::static_pointer_cast<CollectionViewCell>(m_collection->cells.at(path));
}

std::optional<IndexPath> CollectionView::indexPathForCell(const View* cell) const
{
    return m_collection->cells.indexPathOf(cell);
}

void CollectionView::scrollToItem(IndexPath path, ScrollPosition position, bool animated)
{
    // The layout is asked, not the cells, so an item far out of view can be reached. A path that
    // doesn't exist is ignored.
    if (const auto attributes = attributesForItem(path))
        scrollRectToPosition(*this, attributes->frame, position, animated);
}

void CollectionView::setAllowsSelection(bool allows) { m_collection->cells.allowsSelection = allows; }

std::optional<IndexPath> CollectionView::indexPathForSelectedItem() const { return m_collection->cells.selected(); }

void CollectionView::selectItem(std::optional<IndexPath> path, bool animated)
{
    m_collection->cells.select(path, animated);
}

void CollectionView::layoutSubviews() { m_collection->place(); }

void CollectionView::touchesBegan(const Touches& touches)
{
    const auto path = m_collection->cells.indexPathUnder(*touches.front());
    // With no item to highlight, the touch goes to the scroll view. That includes a touch that
    // stopped the scrolling, so that halting a list doesn't select what happens to be under the
    // finger.
    if (!path || !m_collection->cells.allowsSelection || touchStoppedScrolling())
        return ScrollView::touchesBegan(touches);
    m_collection->cells.highlight(path);
}

void CollectionView::touchesMoved(const Touches& touches)
{
    m_collection->cells.followTouch(*touches.front());
    ScrollView::touchesMoved(touches);
}

void CollectionView::touchesEnded(const Touches& touches)
{
    // The highlight set in touchesBegan() marks the touch as a possible selection. Without one,
    // the touch is left to the scroll view.
    const auto path = m_collection->cells.highlighted();
    if (!path)
        return ScrollView::touchesEnded(touches);
    // The delegate's answers below may release the last other reference to this view or to the
    // delegate, so both are held until the end.
    const auto keptAlive = strong(this);
    const auto listener = collectionDelegate();
    m_collection->cells.highlight(std::nullopt);
    if (listener && !listener->shouldSelectItem(*this, *path))
        return;
    selectItem(path);
    if (listener)
        listener->didSelectItem(*this, *path);
}

void CollectionView::touchesCancelled(const Touches& touches)
{
    m_collection->cells.highlight(std::nullopt);
    ScrollView::touchesCancelled(touches);
}

} // namespace lumora
