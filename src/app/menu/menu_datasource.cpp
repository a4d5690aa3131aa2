/*
 * Presents the two-level menu as a table, with each group as a section and its items as the rows.
 * Lookups go through groupAt and itemAt, which answer null without a menu or outside its range, so
 * the callers need no range checks of their own. The pointers handed out lead into the menu's own
 * vectors and are good only while that menu lives.
 */
#include "app/menu/menu_datasource.h"

#include "platform/base/assert.h"

namespace lumora {

namespace {

// std::ssize keeps the comparison signed. Of three items, indexes 0 to 2 give an item, while -1
// and 3 give null.
const QELMenuItem* itemAt(const std::vector<QELMenuItem>& items, int index)
{
    return index >= 0 && index < std::ssize(items) ? &items[index] : nullptr;
}

} // namespace

QELMenuConfigDatasource::QELMenuConfigDatasource(QString cellIdentifier, ConfigureCell cellConfigureCallback)
    : m_cellIdentifier(std::move(cellIdentifier))
    , m_configureCell(cellConfigureCallback)
{
    // Tests the parameter, which still holds the callback because the member above was copied from
    // it, not moved.
    LUMORA_ASSERT_PARAMETER(cellConfigureCallback != nullptr);
}

const QELMenuItem* QELMenuConfigDatasource::groupAt(int section) const
{
    return m_menu ? itemAt(m_menu->groups, section) : nullptr;
}

const QELMenuItem* QELMenuConfigDatasource::itemAtIndexPath(IndexPath path) const
{
    const QELMenuItem* group = groupAt(path.section);
    return group ? itemAt(group->items, path.row) : nullptr;
}

QString QELMenuConfigDatasource::getGroupTypeAtIndexPath(IndexPath path) const
{
    const QELMenuItem* group = groupAt(path.section);
    return group ? group->groupType : "regular";
}

QELMainMenuCellType QELMenuConfigDatasource::cellTypeForIndexPath(IndexPath path) const
{
    const QELMenuItem* group = groupAt(path.section);
    if (!group)
        return QELMainMenuCellType::Middle;
    // Checked first, because an only row is both the first and the last. Two rows give Top and
    // Bottom, and three give Top, Middle and Bottom.
    if (group->items.size() == 1)
        return QELMainMenuCellType::Single;
    if (path.row == std::ssize(group->items) - 1)
        return QELMainMenuCellType::Bottom;
    return path.row == 0 ? QELMainMenuCellType::Top : QELMainMenuCellType::Middle;
}

// Looks for the very object, not an equal one. Two items with the same title are told apart, and a
// copy of an item is not found.
std::optional<IndexPath> QELMenuConfigDatasource::indexPathForItem(const QELMenuItem& wanted) const
{
    // Both loops run until a lookup answers null. An empty group has no rows but does not end the
    // search.
    for (int section = 0; groupAt(section); ++section) {
        for (int row = 0; const QELMenuItem* item = itemAtIndexPath({section, row}); ++row) {
            if (item == &wanted)
                return IndexPath{section, row};
        }
    }
    return std::nullopt;
}

// Goes through the rows in table order, section by section. The groups themselves are not among
// them.
std::vector<const QELMenuItem*> QELMenuConfigDatasource::items() const
{
    std::vector<const QELMenuItem*> items;
    for (int section = 0; const QELMenuItem* group = groupAt(section); ++section) {
        for (const QELMenuItem& item : group->items)
            items.push_back(&item);
    }
    return items;
}

int QELMenuConfigDatasource::numberOfSections(TableView&) { return m_menu ? int(m_menu->groups.size()) : 0; }

int QELMenuConfigDatasource::numberOfRows(TableView&, int section)
{
    const QELMenuItem* group = groupAt(section);
    return group ? int(group->items.size()) : 0;
}

TableViewCellPtr QELMenuConfigDatasource::cellForRow(TableView& table, IndexPath path)
{
    const QELMainMenuCellType type = cellTypeForIndexPath(path);
    auto cell = table.dequeueCell<QELMainMenuCell>(QELMainMenuCell::reuseIdentifierFor(m_cellIdentifier, type));
    if (!cell)
        cell = make<QELMainMenuCell>(m_cellIdentifier, type);
    // A reused cell still shows its last row, so the title and group type are set each time.
    if (const QELMenuItem* item = itemAtIndexPath(path))
        m_configureCell(*cell, {*item, getGroupTypeAtIndexPath(path)});
    return cell;
}

} // namespace lumora
