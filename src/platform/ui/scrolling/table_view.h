// A scrolling column of rows in sections, with cells for the visible rows only.
// Cells and headers are given a frame, so those that are turned a quarter get bounds to match.
#pragma once

#include "platform/ui/scrolling/index_path.h"
#include "platform/ui/scrolling/scroll_view.h"
#include "platform/ui/scrolling/table_view_cell.h"

namespace lumora {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSections(TableView&) { return 1; }
    virtual int numberOfRows(TableView&, int section) = 0;
    virtual TableViewCellPtr cellForRow(TableView&, IndexPath) = 0;
    virtual QString titleForHeader(TableView&, int /* section */) { return {}; }
    virtual QString titleForFooter(TableView&, int /* section */) { return {}; }
};

class TableViewDelegate : public virtual ScrollViewDelegate {
public:
    // Leaves a height to the table: its row height, or what the title needs.
    static constexpr float kAutomaticHeight = -1;

    virtual float heightForRow(TableView&, IndexPath) { return kAutomaticHeight; }
    virtual float heightForHeader(TableView&, int /* section */) { return kAutomaticHeight; }
    virtual float heightForFooter(TableView&, int /* section */) { return kAutomaticHeight; }
    virtual ViewPtr viewForHeader(TableView&, int /* section */) { return nullptr; }
    virtual ViewPtr viewForFooter(TableView&, int /* section */) { return nullptr; }

    virtual void willDisplayCell(TableView&, TableViewCell&, IndexPath) {}
    virtual void didEndDisplayingCell(TableView&, TableViewCell&, IndexPath) {}
    virtual void didEndDisplayingHeader(TableView&, View&, int /* section */) {}

    // A row that may not be highlighted cannot be selected either.
    virtual bool shouldHighlightRow(TableView&, IndexPath) { return true; }
    virtual std::optional<IndexPath> willSelectRow(TableView&, IndexPath path) { return path; }
    virtual void didSelectRow(TableView&, IndexPath) {}
    virtual void didDeselectRow(TableView&, IndexPath) {}
};

// In a plain table a section's header sticks to the top while the section is in view.
enum class TableViewStyle { Plain, Grouped };
enum class TableSeparatorStyle { None, SingleLine };

class TableView : public ScrollView {
public:
    explicit TableView(const Rect& frame = {}, TableViewStyle = TableViewStyle::Plain);
    ~TableView() override;

    void setDataSource(std::weak_ptr<TableViewDataSource>);
    void setDelegate(std::weak_ptr<TableViewDelegate>);

    // `T` is made with make<T>() when none waits to be reused.
    template<typename T>
    void registerCell(const QString& identifier)
    {
        registerCell(identifier, [] { return make<T>(); });
    }
    void registerCell(const QString& identifier, ReusableView::Factory);
    // Null when none waits and none is registered.
    template<typename T = TableViewCell>
    std::shared_ptr<T> dequeueCell(const QString& identifier)
    {
        return std::dynamic_pointer_cast<T>(dequeueView(identifier));
    }

    // Counts and heights are read at once; the cells follow at the next layout.
    void reloadData();
    // The outermost endUpdates() reads the heights again and moves the cells there, animated.
    void beginUpdates();
    void endUpdates();

    float rowHeight() const;
    void setRowHeight(float);
    void setSectionHeaderHeight(float);
    void setSectionFooterHeight(float);
    void setSeparatorStyle(TableSeparatorStyle);
    void setSeparatorColor(Color);
    void setSeparatorInset(Insets);
    // Below all sections, at its own height.
    ViewPtr tableFooterView() const;
    void setTableFooterView(ViewPtr);
    // Stays in place behind the rows.
    void setBackgroundView(ViewPtr);

    // In content coordinates. What does not exist has no rows and the zero rectangle.
    int numberOfSections() const;
    int numberOfRows(int section) const;
    Rect rectForSection(int section) const;
    Rect rectForHeader(int section) const;
    Rect rectForFooter(int section) const;
    Rect rectForRow(IndexPath) const;
    std::optional<IndexPath> indexPathForRowAt(Point) const;
    std::vector<IndexPath> indexPathsForRowsIn(const Rect&) const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;

    // Only what is in view has a cell or a header.
    std::vector<TableViewCellPtr> visibleCells();
    TableViewCellPtr cellForRow(IndexPath);
    std::optional<IndexPath> indexPathForCell(const View*) const;
    ViewPtr headerView(int section);

    void scrollToRow(IndexPath, ScrollPosition, bool animated);

    // One row at most is selected. Selecting by code tells the delegate nothing.
    void setAllowsSelection(bool);
    std::optional<IndexPath> indexPathForSelectedRow() const;
    void selectRow(std::optional<IndexPath>, bool animated = false, std::optional<ScrollPosition> = std::nullopt);
    void deselectRow(IndexPath, bool animated = false);

    void layoutSubviews() override;
    void touchesBegan(const Touches&) override;
    void touchesMoved(const Touches&) override;
    void touchesEnded(const Touches&) override;
    void touchesCancelled(const Touches&) override;

protected:
    void setup() override;

private:
    std::shared_ptr<ReusableView> dequeueView(const QString& identifier);

    struct Table;
    const std::unique_ptr<Table> m_table;
};

} // namespace lumora
