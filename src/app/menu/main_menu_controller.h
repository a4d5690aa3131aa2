// The side menu. It lists the configuration's menu, and carries out the chosen item through the route of its type.
#pragma once

#include "app/menu/menu_datasource.h"
#include "platform/reactive/property.h"
#include "platform/ui/view_controller.h"

namespace lumora {

class QELMainMenuController final : public ViewController, public TableViewDelegate {
public:
    // Answers whether it has opened a screen.
    using Route = std::function<bool(const QELMenuItem&)>;

    // Replaces an earlier route of that type.
    void onSelectionOfItemWithType(const QString& actionType, Route route) { m_routes[actionType] = std::move(route); }
    void onLogoPressed(Task action) { m_logoAction = std::move(action); }

    void applyConfiguration(const ConfigurationPtr&);
    // When the default item is missing or opens nothing, the first item that does open something is shown.
    void showDefaultChosenItemInConfig();
    // Runs the task once that has been done, and at once from then on.
    void whenReadyToReceiveActionsDo(Task);

    // Choosing the selected item again only closes the menu.
    void itemSelected(const QELMenuItem&);
    const QELMenuItem* selectedItem() const { return m_selectedItem; }
    const QELMenuConfigDatasource& menuDatasource() const { return *m_datasource; }
    const std::shared_ptr<TableView>& tableView() const { return m_tableView; }

    ViewPtr viewForHeader(TableView&, int section) override;
    void didSelectRow(TableView&, IndexPath) override;

protected:
    void viewDidLoad() override;

private:
    void addHeader();
    void addTable();
    void makeFooter();
    void placeFooter();
    const QELMenuItem* defaultItem() const;
    bool carryOut(const QELMenuItem&);

    std::map<QString, Route> m_routes;
    Task m_logoAction;
    std::shared_ptr<QELMenuConfigDatasource> m_datasource;
    std::shared_ptr<TableView> m_tableView;
    ViewPtr m_footerView;
    const QELMenuItem* m_selectedItem = nullptr;
    Property<bool> m_hasSelectedDefaultItem;
};

} // namespace lumora
