/*
 * Measures sections into running edges and keeps cells, headers and footers just for what the view
 * shows. A new source, delegate or height, a reload and the outermost endUpdates() mark the
 * measurement stale and ask for layout; the next query or layout measures again and sets the
 * content size. place() then works from those edges, hiding what left the view before it shows
 * what is missing. Callbacks run in the middle of this, so a flag keeps placement from nesting,
 * and loops that remove entries walk a copy of the map.
 */
#include "platform/ui/scrolling/table_view.h"

#include "platform/graphics/text_layout.h"
#include "platform/ui/controls/palette.h"
#include "platform/ui/scrolling/visible_cells.h"
#include "platform/ui/view_animation.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace lumora {
namespace {

constexpr Insets kTitleInsets{6, 15, 6, 15};
constexpr float kTitleFontSize = 13;
constexpr float kGroupGap = 18;
// A row that only grazes the view, as rounding in a turned table makes it do, is not in it.
constexpr float kGrazing = 0.01f;

enum class SectionEnd { Header, Footer };

// Edges in content coordinates, running on from the section before. With a header of 30, two rows
// of 44 and a footer of 10 at the start of the table, top is 0, rowEdges is {30, 74, 118} and
// bottom is 128.
struct Section {
    float top = 0;
    // The top of each row, and then the bottom of the last.
    std::vector<float> rowEdges;
    float bottom = 0;

    // Needs at least one edge, which measure() puts in even for a section without rows.
    int rowCount() const { return int(rowEdges.size()) - 1; }
};

} // namespace

struct TableView::Table {
    TableView& view;
    TableViewStyle style;
    std::weak_ptr<TableViewDataSource> dataSource;
    std::weak_ptr<TableViewDelegate> delegate;
    float rowHeight = 44;
    std::optional<float> headerHeight;
    std::optional<float> footerHeight;
    TableSeparatorStyle separatorStyle = TableSeparatorStyle::SingleLine;
    Color separatorColor = palette::kHairline;
    Insets separatorInset{0, 15, 0, 0};
    ViewPtr tableFooter;
    ViewPtr background;

    std::vector<Section> measured;
    bool isMeasured = false;
    bool isPlacing = false;
    int openUpdates = 0;
    VisibleCells cells;
    // Null where a section in view has room for one but no view.
    std::map<std::pair<int, SectionEnd>, ViewPtr> sectionEnds;

    const std::vector<Section>& sections();
    const Section* section(int index);
    void remeasure();
    void measure();
    QString title(SectionEnd, int section);
    float heightOf(SectionEnd, int section);
    void updateContentSize();

    void place();
    void placeCells();
    void showCell(IndexPath);
    void hideCell(IndexPath);
    void placeSectionEnds();
    Rect shownFrameOf(SectionEnd, int section);
    ViewPtr makeSectionEnd(SectionEnd, int section);
    void hideSectionEnd(std::pair<int, SectionEnd>);
    void replace(ViewPtr& slot, ViewPtr);
    void selectByTouch(IndexPath);
};

// The flag is set before measure() runs, so a data source or delegate that asks for counts or
// rectangles meanwhile gets the previous measurement instead of starting another.
const std::vector<Section>& TableView::Table::sections()
{
    if (!std::exchange(isMeasured, true))
        measure();
    return measured;
}

// Null for an index outside the table. The pointer is into measured, so it holds only until the
// next measurement.
const Section* TableView::Table::section(int index)
{
    return index >= 0 && index < std::ssize(sections()) ? &measured[index] : nullptr;
}

void TableView::Table::remeasure()
{
    isMeasured = false;
    view.setNeedsLayout();
}

// Carries one y down the table. The result is built aside and moved in at the end, so callbacks do
// not see half of it. Without a source there are no sections, which is why the loop can use source
// unchecked.
void TableView::Table::measure()
{
    const auto source = dataSource.lock();
    const auto sizer = delegate.lock();
    std::vector<Section> result(source ? std::max(source->numberOfSections(view), 0) : 0);

    float y = 0;
    for (int index = 0; index < std::ssize(result); ++index) {
        Section& each = result[index];
        each.top = y;
        each.rowEdges.push_back(y += heightOf(SectionEnd::Header, index));
        for (int row = 0, count = source->numberOfRows(view, index); row < count; ++row) {
            // A negative answer falls back to rowHeight; 0 is a real height and collapses the row.
            const float height = sizer ? sizer->heightForRow(view, {index, row}) : -1;
            each.rowEdges.push_back(y += height >= 0 ? height : rowHeight);
        }
        each.bottom = y += heightOf(SectionEnd::Footer, index);
    }
    measured = std::move(result);
    updateContentSize();
}

QString TableView::Table::title(SectionEnd end, int section)
{
    const auto source = dataSource.lock();
    if (!source)
        return {};
    return end == SectionEnd::Header ? source->titleForHeader(view, section) : source->titleForFooter(view, section);
}

// The delegate's height goes first, then the one set on the table, then the title's. A title that
// measures 16 takes 16 + 6 + 6 = 28 in a plain table and 46 in a grouped one; without a title
// these are 0 and 18.
float TableView::Table::heightOf(SectionEnd end, int section)
{
    const bool isHeader = end == SectionEnd::Header;
    if (const auto sizer = delegate.lock()) {
        const float height = isHeader ? sizer->heightForHeader(view, section) : sizer->heightForFooter(view, section);
        if (height >= 0)
            return height;
    }
    if (const auto height = isHeader ? headerHeight : footerHeight)
        return *height;

    const float gap = style == TableViewStyle::Grouped ? kGroupGap : 0;
    const QString text = title(end, section);
    if (text.isEmpty())
        return gap;
    const Size limit{view.bounds().insetBy(kTitleInsets).width, unlimitedLength};
    return measureText(text, Font::system(kTitleFontSize), limit).height + kTitleInsets.top + kTitleInsets.bottom + gap;
}

// The table's footer view keeps its own height and is placed here, because its bottom is what ends
// the content.
void TableView::Table::updateContentSize()
{
    const float width = view.bounds().width;
    float bottom = measured.empty() ? 0 : measured.back().bottom;
    if (tableFooter) {
        tableFooter->setFrame({0, bottom, width, tableFooter->frame().height});
        bottom = tableFooter->frame().maxY();
    }
    view.setContentSize({width, bottom});
}

// The data source may ask for cells while it makes one; it then gets those that are there so far.
void TableView::Table::place()
{
    // Layouts asked for by a callback during placement, or between beginUpdates() and
    // endUpdates(), move nothing.
    if (isPlacing || openUpdates > 0)
        return;
    const QScopedValueRollback placing(isPlacing, true);
    sections();
    if (view.contentSize().width != view.bounds().width)
        updateContentSize();
    if (background)
        background->setFrame(view.bounds());
    placeCells();
    placeSectionEnds();
}

void TableView::Table::placeCells()
{
    const std::vector<IndexPath> wanted = view.indexPathsForVisibleRows();
    // Cells that left the view go first, so that they can be reused for the rows shown below. The
    // binary search relies on wanted being in order of section and row.
    for (const auto& [path, cell] : std::map(cells.all())) {
        if (!std::binary_search(wanted.begin(), wanted.end(), path))
            hideCell(path);
        else if (const Rect frame = view.rectForRow(path); cell->frame() != frame)
            cell->setFrame(frame);
    }
    for (const IndexPath path : wanted) {
        // Cells already on show may be moving in the animation of endUpdates(); a new one appears
        // at its place instead of flying in.
        if (!cells.at(path))
            withoutAnimation([&] { showCell(path); });
    }
}

void TableView::Table::showCell(IndexPath path)
{
    const auto source = dataSource.lock();
    // The source may have shrunk, with the reload still to come.
    const bool exists = source && path.section < source->numberOfSections(view)
        && path.row < source->numberOfRows(view, path.section);
    const TableViewCellPtr cell = exists ? source->cellForRow(view, path) : nullptr;
    if (!cell)
        return;
    cell->setFrame(view.rectForRow(path));
    cell->setSeparator(separatorStyle == TableSeparatorStyle::None ? Color::clear() : separatorColor, separatorInset);
    cell->setHidden(false);
    // Behind headers, and whatever else the owner has put in the table.
    if (cell->superview() != &view)
        view.insertSubview(cell, background ? 1 : 0);
    // Added before the delegate is told, so it can already look the cell up by its path.
    cells.add(path, cell);
    if (const auto listener = delegate.lock())
        listener->willDisplayCell(view, *cell, path);
    cell->layoutIfNeeded();
}

// Taking the cell out first makes a second call for the same path do nothing. The cast holds
// because showCell() is what fills cells, with TableViewCells.
void TableView::Table::hideCell(IndexPath path)
{
    const CellPtr cell = cells.take(path);
    if (!cell)
        return;
    cells.recycle(cell);
    if (const auto listener = delegate.lock())
        listener->didEndDisplayingCell(view, static_cast<TableViewCell&>(*cell), path);
}

Rect TableView::Table::shownFrameOf(SectionEnd end, int index)
{
    if (end == SectionEnd::Footer)
        return view.rectForFooter(index);
    Rect frame = view.rectForHeader(index);
    if (const Section* own = section(index); own && style == TableViewStyle::Plain) {
        // It sticks to the top until the end of its section pushes it out.
        const float visibleTop = view.contentOffset().y + view.contentInset().top;
        // With a header of 30 at 0 and rows ending at 118, a visible top of 50 gives min(50, 88) =
        // 50, so the header sticks. At 100 it gives 88, and just the lower 18 still show. The max
        // keeps a section further down at its own place.
        frame.y = std::max(frame.y, std::min(visibleTop, own->rowEdges.back() - frame.height));
    }
    return frame;
}

void TableView::Table::placeSectionEnds()
{
    const Rect visible = view.bounds().insetBy(0, kGrazing);
    const auto isInView = [&](const Rect& frame) { return !frame.isEmpty() && frame.intersects(visible); };
    // Headers are tested where they are shown, not where they were measured, so one that sticks is
    // kept.
    for (const auto& [key, shown] : std::map(sectionEnds)) {
        if (!isInView(shownFrameOf(key.second, key.first)))
            hideSectionEnd(key);
    }

    const auto first = std::partition_point(
        measured.begin(), measured.end(), [&](const Section& each) { return each.bottom <= visible.y; });
    // The section is looked up again at each step, since making a header calls the delegate, and
    // that may bring a new measurement with fewer sections.
    for (auto index = int(first - measured.begin()); section(index) && section(index)->top < visible.maxY(); ++index) {
        for (const SectionEnd end : {SectionEnd::Header, SectionEnd::Footer}) {
            const Rect frame = shownFrameOf(end, index);
            if (!isInView(frame))
                continue;
            // The key is stored even when no view is made, so the delegate is not asked again at
            // each layout while this end stays in view.
            if (!sectionEnds.contains({index, end}))
                withoutAnimation([&] { sectionEnds[{index, end}] = makeSectionEnd(end, index); });
            if (const ViewPtr shown = sectionEnds[{index, end}]; shown && shown->frame() != frame)
                shown->setFrame(frame);
        }
    }
}

ViewPtr TableView::Table::makeSectionEnd(SectionEnd end, int section)
{
    const Rect frame = shownFrameOf(end, section);
    ViewPtr made;
    if (const auto maker = delegate.lock())
        made = end == SectionEnd::Header ? maker->viewForHeader(view, section) : maker->viewForFooter(view, section);

    if (const QString text = made ? QString() : title(end, section); !text.isEmpty()) {
        const bool isGrouped = style == TableViewStyle::Grouped;
        made = make<View>(frame);
        made->setBackgroundColor(isGrouped ? Color::clear() : palette::kGroupedBackground);
        // In a grouped table the title keeps close to its rows, and the gap is on its far side.
        const float gap = isGrouped && frame.height > 2 * kGroupGap ? kGroupGap : 0;
        const Insets gapInsets = end == SectionEnd::Header ? Insets{.top = gap} : Insets{.bottom = gap};
        const auto label = made->add<Label>(made->bounds().insetBy(kTitleInsets).insetBy(gapInsets));
        label->setAutoresizing(Flexible::Size);
        label->setFont(Font::system(kTitleFontSize));
        label->setTextColor(palette::kSecondaryText);
        label->setNumberOfLines(0);
        label->setText(text);
    }
    if (made) {
        made->setFrame(frame);
        // Goes in on top, while cells go in at the bottom, so rows pass behind a header that
        // sticks.
        view.addSubview(made);
    }
    return made;
}

// The extracted node holds the view until the end, so the delegate can still be given it after it
// has left the table. Footers are not reported.
void TableView::Table::hideSectionEnd(std::pair<int, SectionEnd> key)
{
    const auto node = sectionEnds.extract(key);
    if (!node || !node.mapped())
        return;
    node.mapped()->removeFromSuperview();
    if (const auto listener = delegate.lock(); listener && key.second == SectionEnd::Header)
        listener->didEndDisplayingHeader(view, *node.mapped(), key.first);
}

// The slot is exchanged first, so a new background already equals background here and goes in at
// 0. A footer view goes in at 1 when there is a background, to stay in front of it.
void TableView::Table::replace(ViewPtr& slot, ViewPtr replacement)
{
    if (const ViewPtr old = std::exchange(slot, replacement))
        old->removeFromSuperview();
    if (replacement)
        view.insertSubview(replacement, background && replacement != background ? 1 : 0);
    remeasure();
}

// The delegate can refuse the touched row or name another. The new selection is in place before
// the delegate hears of it, and the row that lost it is reported first. Touching the selected row
// again reports a selection but no deselection.
void TableView::Table::selectByTouch(IndexPath touched)
{
    const auto listener = delegate.lock();
    const std::optional<IndexPath> path = listener ? listener->willSelectRow(view, touched) : touched;
    if (!path)
        return;
    const std::optional<IndexPath> before = cells.selected();
    cells.select(path, false);
    if (listener && before && before != path)
        listener->didDeselectRow(view, *before);
    if (listener)
        listener->didSelectRow(view, *path);
}

TableView::TableView(const Rect& frame, TableViewStyle style)
    : ScrollView(frame)
    , m_table(new Table{*this, style})
{
}

TableView::~TableView() = default;

void TableView::setup()
{
    ScrollView::setup();
    setAlwaysBounceVertical(true);
    setMultipleTouchEnabled(false);
    setBackgroundColor(m_table->style == TableViewStyle::Grouped ? palette::kGroupedBackground : Color::white());
}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> source)
{
    m_table->dataSource = std::move(source);
    m_table->remeasure();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate)
{
    ScrollView::setDelegate(delegate);
    m_table->delegate = std::move(delegate);
    m_table->remeasure();
}

void TableView::registerCell(const QString& identifier, ReusableView::Factory factory)
{
    m_table->cells.registerView(identifier, std::move(factory));
}

std::shared_ptr<ReusableView> TableView::dequeueView(const QString& identifier)
{
    return m_table->cells.dequeue(identifier);
}

// Measures before it returns, so the content size is right for a caller who scrolls next. The
// hidden cells can be reused when the next placement asks the source again.
void TableView::reloadData()
{
    Table& table = *m_table;
    table.cells.select(std::nullopt, false);
    for (const auto& [path, cell] : std::map(table.cells.all()))
        table.hideCell(path);
    for (const auto& [key, shown] : std::map(table.sectionEnds))
        table.hideSectionEnd(key);
    table.remeasure();
    table.sections();
}

void TableView::beginUpdates() { ++m_table->openUpdates; }

// Calls nest: after two begins the first end leaves 1 and returns, and the second reaches 0 and
// goes on. An end without a begin is ignored.
void TableView::endUpdates()
{
    if (m_table->openUpdates == 0 || --m_table->openUpdates > 0)
        return;
    m_table->remeasure();
    // Placed inside the block instead of at the next layout, so that the changes of frame are what
    // gets animated.
    animate({.duration = 0.3, .allowsUserInteraction = true}, [this] { m_table->place(); });
}

float TableView::rowHeight() const { return m_table->rowHeight; }

void TableView::setRowHeight(float height)
{
    m_table->rowHeight = height;
    m_table->remeasure();
}

void TableView::setSectionHeaderHeight(float height)
{
    m_table->headerHeight = height;
    m_table->remeasure();
}

void TableView::setSectionFooterHeight(float height)
{
    m_table->footerHeight = height;
    m_table->remeasure();
}

// These three are read when a cell is shown, so cells already on show keep the separator they
// have.
void TableView::setSeparatorStyle(TableSeparatorStyle style) { m_table->separatorStyle = style; }
void TableView::setSeparatorColor(Color color) { m_table->separatorColor = color; }
void TableView::setSeparatorInset(Insets inset) { m_table->separatorInset = inset; }
ViewPtr TableView::tableFooterView() const { return m_table->tableFooter; }
void TableView::setTableFooterView(ViewPtr view) { m_table->replace(m_table->tableFooter, std::move(view)); }
void TableView::setBackgroundView(ViewPtr view) { m_table->replace(m_table->background, std::move(view)); }

// Like the rectangles below, this may have to measure first, and so call the data source and
// delegate.
int TableView::numberOfSections() const { return int(m_table->sections().size()); }

int TableView::numberOfRows(int index) const
{
    const Section* section = m_table->section(index);
    return section ? section->rowCount() : 0;
}

Rect TableView::rectForSection(int index) const
{
    const Section* section = m_table->section(index);
    return section ? Rect{0, section->top, bounds().width, section->bottom - section->top} : Rect{};
}

Rect TableView::rectForHeader(int index) const
{
    const Section* section = m_table->section(index);
    return section ? Rect{0, section->top, bounds().width, section->rowEdges.front() - section->top} : Rect{};
}

Rect TableView::rectForFooter(int index) const
{
    const Section* section = m_table->section(index);
    if (!section)
        return {};
    return {0, section->rowEdges.back(), bounds().width, section->bottom - section->rowEdges.back()};
}

// With edges {30, 74, 118}, row 1 starts at 74 and is 118 - 74 = 44 high. An absent section counts
// 0 rows, so the check covers it too.
Rect TableView::rectForRow(IndexPath path) const
{
    if (path.row < 0 || path.row >= numberOfRows(path.section))
        return {};
    const std::vector<float>& edges = m_table->section(path.section)->rowEdges;
    return {0, edges[path.row], bounds().width, edges[path.row + 1] - edges[path.row]};
}

// The point's x is ignored. The probe is 1 high and can touch two rows: for y 73.5 and rows
// meeting at 74 it finds both, and the exact test picks the upper. A row owns its top edge but not
// its bottom.
std::optional<IndexPath> TableView::indexPathForRowAt(Point point) const
{
    for (const IndexPath path : indexPathsForRowsIn({0, point.y, 1, 1})) {
        if (const Rect row = rectForRow(path); row.y <= point.y && point.y < row.maxY())
            return path;
    }
    return std::nullopt;
}

std::vector<IndexPath> TableView::indexPathsForRowsIn(const Rect& rect) const
{
    const std::vector<Section>& sections = m_table->sections();
    std::vector<IndexPath> paths;
    auto section = std::partition_point(
        sections.begin(), sections.end(), [&](const Section& each) { return each.bottom <= rect.minY(); });
    for (; section != sections.end() && section->top < rect.maxY(); ++section) {
        const std::vector<float>& edges = section->rowEdges;
        // Searches the row bottoms, from the second edge on, for the first one below the
        // rectangle's top. With edges {30, 74, 118} and a top of 80 it stops at 118, index 2,
        // which is row 1. Past the last row it gives rowCount(), and the loop adds nothing.
        auto row = int(std::upper_bound(edges.begin() + 1, edges.end(), rect.minY()) - edges.begin()) - 1;
        for (; row < section->rowCount() && edges[row] < rect.maxY(); ++row)
            paths.push_back({int(section - sections.begin()), row});
    }
    return paths;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const
{
    m_table->sections();
    // A view that reaches to 100.005 is cut to 99.995, so a row that starts at 100 is left out.
    return bounds().isEmpty() ? std::vector<IndexPath>() : indexPathsForRowsIn(bounds().insetBy(0, kGrazing));
}

std::vector<TableViewCellPtr> TableView::visibleCells()
{
    m_table->place();
    std::vector<TableViewCellPtr> cells;
    for (const auto& [path, cell] : m_table->cells.all())
        cells.push_back(std::static_pointer_cast<TableViewCell>(cell));
    return cells;
}

TableViewCellPtr TableView::cellForRow(IndexPath path)
{
    m_table->place();
    return std::static_pointer_cast<TableViewCell>(m_table->cells.at(path));
}

std::optional<IndexPath> TableView::indexPathForCell(const View* cell) const
{
    return m_table->cells.indexPathOf(cell);
}

// Null when the header is out of view, and also when it has room but no view was made for it.
ViewPtr TableView::headerView(int section)
{
    m_table->place();
    const auto found = m_table->sectionEnds.find({section, SectionEnd::Header});
    return found == m_table->sectionEnds.end() ? nullptr : found->second;
}

void TableView::scrollToRow(IndexPath path, ScrollPosition position, bool animated)
{
    if (path.row < 0 || path.row >= numberOfRows(path.section))
        return;
    // A header that sticks would cover a row at the very top.
    const bool makesRoom = m_table->style == TableViewStyle::Plain && position != ScrollPosition::Middle;
    // A row at 74 under a header of 30 is scrolled to as if it began at 44, and the header then
    // covers 44 to 74. In the middle position the extra height would pull the row off centre.
    const float headerHeight = makesRoom ? rectForHeader(path.section).height : 0;
    scrollRectToPosition(*this, rectForRow(path).insetBy({.top = -headerHeight}), position, animated);
}

void TableView::setAllowsSelection(bool allows) { m_table->cells.allowsSelection = allows; }

std::optional<IndexPath> TableView::indexPathForSelectedRow() const { return m_table->cells.selected(); }

void TableView::selectRow(std::optional<IndexPath> path, bool animated, std::optional<ScrollPosition> position)
{
    m_table->cells.select(path, animated);
    if (path && position)
        scrollToRow(*path, *position, animated);
}

void TableView::deselectRow(IndexPath path, bool animated)
{
    if (path == indexPathForSelectedRow())
        m_table->cells.select(std::nullopt, animated);
}

void TableView::layoutSubviews() { m_table->place(); }

// With no cell under it, with selection off, or when it stopped the scrolling, the touch is the
// scroll view's. If the delegate refuses the highlight, this touch highlights nothing.
void TableView::touchesBegan(const Touches& touches)
{
    const auto path = m_table->cells.indexPathUnder(*touches.front());
    if (!path || !m_table->cells.allowsSelection || touchStoppedScrolling())
        return ScrollView::touchesBegan(touches);
    if (const auto listener = m_table->delegate.lock(); !listener || listener->shouldHighlightRow(*this, *path))
        m_table->cells.highlight(path);
}

void TableView::touchesMoved(const Touches& touches)
{
    m_table->cells.followTouch(*touches.front());
    ScrollView::touchesMoved(touches);
}

void TableView::touchesEnded(const Touches& touches)
{
    // The highlighted row is what gets selected, so it is copied before the highlight is cleared.
    const auto path = m_table->cells.highlighted();
    if (!path)
        return ScrollView::touchesEnded(touches);
    // The delegate may let go of the table while it handles the selection.
    const auto keptAlive = strong(this);
    m_table->cells.highlight(std::nullopt);
    m_table->selectByTouch(*path);
}

void TableView::touchesCancelled(const Touches& touches)
{
    m_table->cells.highlight(std::nullopt);
    ScrollView::touchesCancelled(touches);
}

} // namespace lumora
