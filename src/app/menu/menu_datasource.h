// The configuration's menu as a table: a section for each group and a row for each of its items.
#pragma once

#include "app/menu/menu_cell.h"
#include "core/webservices/configuration/configuration.h"
#include "platform/ui/scrolling/table_view.h"

namespace lumora {

using MenuConfigurationPtr = std::shared_ptr<const QELMenuConfiguration>;

struct QELMenuCallbackDO {
    const QELMenuItem& item;
    QString groupType;
};

class QELMenuConfigDatasource final : public TableViewDataSource {
public:
    using ConfigureCell = std::function<void(QELMainMenuCell&, const QELMenuCallbackDO&)>;

    QELMenuConfigDatasource(QString cellIdentifier, ConfigureCell cellConfigureCallback);

    const MenuConfigurationPtr& menuConfiguration() const { return m_menu; }
    void setMenuConfiguration(MenuConfigurationPtr menu) { m_menu = std::move(menu); }

    // Outside the menu these give null, "regular" and Middle. An item lives as long as its menu does.
    const QELMenuItem* itemAtIndexPath(IndexPath) const;
    QString getGroupTypeAtIndexPath(IndexPath) const;
    QELMainMenuCellType cellTypeForIndexPath(IndexPath) const;
    std::optional<IndexPath> indexPathForItem(const QELMenuItem&) const;
    // Those of every row, from the top.
    std::vector<const QELMenuItem*> items() const;

    int numberOfSections(TableView&) override;
    int numberOfRows(TableView&, int section) override;
    TableViewCellPtr cellForRow(TableView&, IndexPath) override;

private:
    const QELMenuItem* groupAt(int section) const;

    const QString m_cellIdentifier;
    const ConfigureCell m_configureCell;
    MenuConfigurationPtr m_menu;
};

} // namespace lumora
