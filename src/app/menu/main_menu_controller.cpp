/*
 * Shows the menu as a grouped table under a fixed header, and turns a chosen row into a call of
 * the route registered for its action type. applyConfiguration fills the table,
 * showDefaultChosenItemInConfig makes the first choice, and later taps arrive through
 * didSelectRow. Items are passed as plain pointers into the configuration that the datasource
 * holds, so the selection is dropped whenever the menu is replaced.
 */
#include "app/menu/main_menu_controller.h"

#include "kits/geometry/accessors.h"
#include "platform/base/app_info.h"
#include "platform/base/format.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/button.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/labels/styled_labels.h"
#include "ui/navigation/main_controller.h"

namespace lumora {

namespace {

constexpr float kMargin = 21;
constexpr float kRowHeight = 50;
constexpr Size kSectionHeaderSize{320, 22};
constexpr float kFooterHeight = 56;
constexpr Color kRuleColor = Color::hex(0xdedbd4);

} // namespace

void QELMainMenuController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(QELAppearanceProxy::sharedInstance().defaultSecondaryColor());
    addTable();
    addHeader();
    makeFooter();
}

// As high as the top bar beside it, and above the table, so that no row slides under the status strip.
void QELMainMenuController::addHeader()
{
    const auto header = view()->add<View>(Rect{0, 0, boundsWidth(view()), QELTopBarView::kHeight});
    header->setAutoresizing(Flexible::Width);
    const auto rule = header->add<View>(Rect{0, QELTopBarView::kHeight - 1, boundsWidth(header), 1});
    rule->setAutoresizing(Flexible::Width);
    rule->setBackgroundColor(kRuleColor);

    const Image logo = Image::named("menu_logo");
    // The button ends one point above the header's lower edge, which leaves the rule uncovered.
    const auto button = header->add<Button>(
        Rect{0, kStatusBarHeight, logo.size().width + 2 * kMargin, QELTopBarView::kHeight - kStatusBarHeight - 1});
    button->setIdentifier("menuLogo");
    button->setImage(logo);
    button->onTap(lifetime(), [this] {
        if (m_logoAction)
            m_logoAction();
    });
}

void QELMainMenuController::addTable()
{
    m_datasource = std::make_shared<QELMenuConfigDatasource>(
        "QelMenuCell", [](QELMainMenuCell& cell, const QELMenuCallbackDO& value) {
            cell.configureForMenuItem(value.item);
            cell.adjustCellAccordingToGroupType(value.groupType);
        });

    m_tableView
        = view()->add<TableView>(view()->bounds().insetBy({.top = QELTopBarView::kHeight}), TableViewStyle::Grouped);
    m_tableView->setAutoresizing(Flexible::Size);
    m_tableView->setBackgroundColor(Color::clear());
    m_tableView->setSeparatorStyle(TableSeparatorStyle::None);
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->setSectionHeaderHeight(kSectionHeaderSize.height);
    m_tableView->setSectionFooterHeight(0);
    m_tableView->setDataSource(m_datasource);
    m_tableView->setDelegate(weak(this));
}

void QELMainMenuController::makeFooter()
{
    m_footerView = make<View>(Rect{0, 0, boundsWidth(view()), kFooterHeight});
    const auto version = m_footerView->add<QELLabelMenuAppversion>(m_footerView->bounds().insetBy(kMargin, 0));
    version->setAutoresizing(Flexible::Width);
    version->setFont(Font::system(12));
    version->setText(formatText("v %@ (%@)", AppInfo::shortVersion(), AppInfo::buildVersion()));
}

// Pins the footer to the bottom when the rows leave room for it, and otherwise lets it scroll
// after the last row. In a table 600 high, rows of 500 need 556 with the footer, so it is pinned
// at 544. Rows of 560 would need 616, so it scrolls.
void QELMainMenuController::placeFooter()
{
    // Taken off first, so that the content size below counts the rows without the footer.
    m_tableView->setTableFooterView(nullptr);
    const float height = boundsHeight(m_tableView);
    m_footerView->setFrame({0, height - kFooterHeight, boundsWidth(view()), kFooterHeight});
    if (m_tableView->contentSize().height + kFooterHeight < height)
        m_tableView->addSubview(m_footerView);
    else
        m_tableView->setTableFooterView(m_footerView);
}

// An empty view, so that groups are parted by a gap and no title.
ViewPtr QELMainMenuController::viewForHeader(TableView&, int) { return make<View>(Rect::ofSize(kSectionHeaderSize)); }

void QELMainMenuController::applyConfiguration(const ConfigurationPtr& configuration)
{
    // Asking for the view loads it, and viewDidLoad makes the datasource and the table used below.
    view();
    // Compares addresses: applying the same configuration object again keeps the selection and the
    // scroll position.
    if (m_datasource->menuConfiguration().get() == &configuration->menu)
        return;
    // It points into the old menu, which may be gone once the datasource lets go of it.
    m_selectedItem = nullptr;
    // This pointer leads to the menu but shares ownership of the whole configuration, so the menu
    // cannot outlive its owner.
    m_datasource->setMenuConfiguration({configuration, &configuration->menu});
    m_tableView->reloadData();
    placeFooter();
}

const QELMenuItem* QELMainMenuController::defaultItem() const
{
    const MenuConfigurationPtr& menu = m_datasource->menuConfiguration();
    if (!menu || !menu->defaultChosenMenuItem)
        return nullptr;
    // The path is a group and then a row: {1, 3} is row 3 of section 1. A shorter path names no
    // row.
    const std::vector<int> path = menu->indexPathForMenuItemWithId(*menu->defaultChosenMenuItem);
    return path.size() < 2 ? nullptr : m_datasource->itemAtIndexPath({path[0], path[1]});
}

void QELMainMenuController::showDefaultChosenItemInConfig()
{
    std::vector<const QELMenuItem*> candidates = m_datasource->items();
    // Moves the default item to the front and keeps the others in order: A, B, C with default C
    // become C, A, B. Without a default nothing matches, and the order stays.
    std::ranges::stable_partition(candidates, std::bind_front(std::equal_to(), defaultItem()));
    for (const QELMenuItem* item : candidates) {
        m_tableView->selectRow(m_datasource->indexPathForItem(*item));
        // Each item tried becomes the selected one, even if it opens nothing. If all fail, the
        // last one stays selected.
        if (carryOut(*item))
            break;
    }
    // Set even when no item opened a screen, so that waiting tasks are not held back for good.
    m_hasSelectedDefaultItem.set(true);
}

void QELMainMenuController::whenReadyToReceiveActionsDo(Task task)
{
    // Only a true value passes, and take(1) keeps the task from running again when a later
    // configuration sets the property once more.
    m_hasSelectedDefaultItem.signal() | filter(std::identity()) | take(1) | subscribe(lifetime(), std::move(task));
}

void QELMainMenuController::didSelectRow(TableView&, IndexPath path)
{
    if (const QELMenuItem* item = m_datasource->itemAtIndexPath(path))
        itemSelected(*item);
}

void QELMainMenuController::itemSelected(const QELMenuItem& item)
{
    if (&item == m_selectedItem)
        QELMainController::getInstance().hideMenuAnimated(true);
    else
        carryOut(item);
}

bool QELMainMenuController::carryOut(const QELMenuItem& item)
{
    // Set before the route runs, so that a route asking for selectedItem() gets the new one.
    m_selectedItem = &item;
    // An item without an action, or with a type that has no route, answers false.
    const auto route = item.action ? m_routes.find(item.action->type) : m_routes.end();
    return route != m_routes.end() && route->second(item);
}

} // namespace lumora
