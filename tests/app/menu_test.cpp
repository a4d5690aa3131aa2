/*
 * Shows the main menu in a window and checks which item opens first, how the rows look and where
 * the version text sits. Each test describes its menu to menuOf() and hands the result to show(),
 * which registers handlers for three types. The handlers and the ready callback write to one list,
 * events, so a test can read the order in which things happened.
 */
#include "app/menu/main_menu_controller.h"

#include "platform/ui/controls/label.h"
#include "support/ui/ui_driver.h"
#include "ui/components/appearance_proxy.h"

#include <QJsonArray>

namespace lumora {
namespace {

using Type = QELMainMenuCellType;

// Each item is titled by its action type, and they are numbered from 1.
ConfigurationPtr menuOf(const QList<QStringList>& groups, const QJsonValue& defaultId)
{
    // The count runs on from group to group: in {{"a"}, {"b"}} the b has id 2.
    int id = 0;
    QJsonArray groupList;
    for (const QStringList& types : groups) {
        QJsonArray items;
        for (const QString& type : types)
            items << QJsonObject{{"id", ++id}, {"title", type}, {"action", QJsonObject{{"type", type}}}};
        // The list is still empty when the first group is built, so that one is editorial and the
        // rest are plain.
        groupList << QJsonObject{{"items", items}, {"groupType", groupList.isEmpty() ? "editorial" : "plain"}};
    }
    return QELConfiguration::fromJson(
        {{"menu", QJsonObject{{"groups", groupList}, {"defaultChosenMenuItem", defaultId}}}});
}

class MenuTest : public testing::Test {
protected:
    void show(const ConfigurationPtr& configuration)
    {
        ASSERT_TRUE(applyAppStylesheet());
        events.clear();
        menu = make<QELMainMenuController>();
        for (const char* type : {"a", "b", "broken"}) {
            menu->onSelectionOfItemWithType(type, [this](const QELMenuItem& item) {
                events << item.title;
                // False tells the menu that nothing was opened, so it goes on to look for another
                // item.
                return item.title != "broken";
            });
        }
        window = showInWindow(menu);
        // Registered before the configuration is applied, so that events shows whether readiness
        // comes after the opening.
        menu->whenReadyToReceiveActionsDo([this] { events << "ready"; });
        menu->applyConfiguration(configuration);
        menu->showDefaultChosenItemInConfig();
        ui.wait(0);
    }

    ManualClock clock;
    UiDriver ui{clock};
    std::shared_ptr<QELMainMenuController> menu;
    WindowPtr window;
    QStringList events;
};

TEST_F(MenuTest, OpensTheDefaultItemOrElseTheFirstThatOpensSomethingAndIsThenReady)
{
    // Id 99 matches no item and "unknown" has no handler, so the second row falls through to a. In
    // the fifth, the default is tried first and refuses, which leaves "broken" in the list ahead
    // of a. A menu without items still becomes ready.
    const struct {
        QList<QStringList> groups;
        QJsonValue defaultId;
        const char* events;
    } cases[] = {
        {{{"a"}, {"b"}}, 2, "b ready"},
        {{{"unknown"}, {"a", "b"}}, 99, "a ready"},
        {{{"a", "b"}}, QJsonValue::Null, "a ready"},
        {{{"b", "unknown"}}, 2, "b ready"},
        {{{"a", "broken"}}, 2, "broken a ready"},
        {{}, 1, "ready"},
    };
    for (const auto& row : cases) {
        show(menuOf(row.groups, row.defaultId));
        EXPECT_EQ(events.join(' '), row.events);
    }
}

TEST_F(MenuTest, RowsLookAfterTheirPlaceGroupAndSelection)
{
    show(menuOf({{"a"}, {"b", "c", "d"}}, 1));
    // A group of one row is Single. Path {7, 0} names a group that does not exist and gets Middle.
    const QELMenuConfigDatasource& source = menu->menuDatasource();
    for (const auto& [path, type] : std::map<IndexPath, Type>{{{0, 0}, Type::Single}, {{1, 0}, Type::Top},
             {{1, 1}, Type::Middle}, {{1, 2}, Type::Bottom}, {{7, 0}, Type::Middle}})
        EXPECT_EQ(source.cellTypeForIndexPath(path), type);
    // The second group has rows 0 to 2, so row 3 gives no item.
    EXPECT_FALSE(source.itemAtIndexPath({1, 3}));

    const auto label = [&](const char* title) { return std::static_pointer_cast<Label>(ui.findText(title)); };
    // Row a is in the editorial group and b in a plain one, hence the two sizes. White marks the
    // selected row, which is a at first because the default id is 1.
    EXPECT_EQ(label("a")->font().pointSize(), 18);
    EXPECT_EQ(label("b")->font().pointSize(), 17);
    EXPECT_EQ(label("a")->textColor(), Color::white());

    ui.tap(*label("b"));
    ui.wait(0.5);
    EXPECT_EQ(events.last(), "b");
    EXPECT_NE(label("a")->textColor(), Color::white());
    EXPECT_EQ(label("b")->textColor(), Color::white());
}

TEST_F(MenuTest, TheVersionRestsAtTheBottomOrFollowsTheLastRow)
{
    // Searches anew on each call, as the label comes and goes with scrolling.
    const auto version = [&] { return ui.find<Label>([](Label& label) { return label.text().startsWith("v "); }); };
    show(menuOf({{"a"}}, 1));
    EXPECT_EQ(frameOnScreen(*version()).maxY(), window->bounds().height);

    // Thirty rows are taller than the table, so the version is out of sight until the list is
    // scrolled.
    show(menuOf({QStringList(30, "a")}, 1));
    EXPECT_FALSE(version());
    TableView& table = *menu->tableView();
    // The content height less the visible height is the offset at which the list ends.
    table.setContentOffset({0, table.contentSize().height - table.bounds().height});
    ui.wait(0);
    ASSERT_TRUE(version());
    EXPECT_EQ(frameOnScreen(*version()).y, frameOnScreen(*table.cellForRow({0, 29})).maxY());
}

} // namespace
} // namespace lumora
