// Every control of the platform layer on one screen, to be looked at and tried.
#include "platform/ui/controls/alert.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/palette.h"
#include "platform/ui/controls/popover.h"
#include "platform/ui/controls/share_sheet.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/spinner.h"
#include "platform/ui/controls/switch.h"
#include "platform/ui/controls/text_field.h"
#include "platform/ui/controls/toolbar.h"
#include "platform/ui/scrolling/collection_view.h"
#include "platform/ui/scrolling/table_view.h"
#include "platform/ui/window.h"
#include "showcase/stage.h"

#include <numeric>

namespace lumora {
namespace {

constexpr float kColumnWidth = 300;
constexpr float kTop = 24;
// The columns start at 24, 362 and 700. Each is 300 wide, which leaves 38 between them.
constexpr Rect column(int index, float top, float height)
{
    return {24 + float(index) * 338, top, kColumnWidth, height};
}

// Steps of 37 degrees keep neighbours apart, and since 37 and 360 share no factor, no hue returns
// within 360 indexes. The remainder keeps the hue below 360: index 10 gives 370 and so 10.
Color hue(int index) { return Color::fromQt(QColor::fromHsl(index * 37 % 360, 150, 200)); }

void addCaption(View& to, const QString& text)
{
    const auto label = to.add<Label>(to.bounds());
    // The label starts with the view's present bounds and follows when the view is resized.
    label->setAutoresizing(Flexible::Size);
    label->setTextAlignment(TextAlignment::Center);
    label->setText(text);
}

class Tile final : public CollectionViewCell {
public:
    void show(int number)
    {
        contentView()->setBackgroundColor(hue(number));
        contentView()->layer()->setCornerRadius(8);
        // Tiles are reused, and a used one already has its caption. Without this check another
        // label would be laid on top at each reuse. The colour depends on the number, so it is set
        // every time.
        if (contentView()->subviews().empty())
            addCaption(*contentView(), "×");
    }
};

// Serves both tables and the grid. Methods with the same name are told apart by the type of their
// first parameter.
class ControlsPage final : public ViewController,
                           public TableViewDataSource,
                           public TableViewDelegate,
                           public CollectionViewDataSource,
                           public CollectionViewDelegate {
public:
    int numberOfSections(TableView&) override { return 12; }
    int numberOfRows(TableView&, int) override { return 5; }
    QString titleForHeader(TableView&, int section) override { return QString("Seksjon %1").arg(section + 1); }
    void didSelectRow(TableView& table, IndexPath path) override { table.deselectRow(path, true); }

    TableViewCellPtr cellForRow(TableView& table, IndexPath path) override
    {
        // A reused cell keeps the style it was made with, so each style has a reuse name of its
        // own: odd rows are subtitles, even rows values.
        const QString kind = path.row % 2 ? "subtitle" : "value";
        auto cell = table.dequeueCell(kind);
        if (!cell)
            cell = make<TableViewCell>(path.row % 2 ? TableCellStyle::Subtitle : TableCellStyle::Value, kind);
        cell->textLabel()->setText(QString("Artikkel %1").arg(path.row + 1));
        // Counts on through the sections: section 2, row 3 is page 2 * 5 + 3 + 1 = 14. The 5 must
        // agree with numberOfRows().
        cell->detailTextLabel()->setText(QString("Side %1").arg(path.section * 5 + path.row + 1));
        // Set for both cases, because a reused cell may still have the mark of its former row.
        cell->setAccessoryType(path.row == 0 ? TableCellAccessory::Checkmark : TableCellAccessory::DisclosureIndicator);
        return cell;
    }

    int numberOfSections(CollectionView&) override { return 1; }
    int numberOfItems(CollectionView&, int) override { return int(m_tiles.size()); }

    CollectionViewCellPtr cellForItem(CollectionView& grid, IndexPath path) override
    {
        // Relies on addGrid() having registered Tile under this same name.
        const auto tile = grid.dequeue<Tile>("tile");
        tile->show(m_tiles[path.row]);
        return tile;
    }

    void didSelectItem(CollectionView& grid, IndexPath path) override
    {
        // The number goes before the grid is told, so that numberOfItems() already gives the
        // smaller count when the grid asks again.
        m_tiles.erase(m_tiles.begin() + path.row);
        grid.deleteItems({path});
    }

protected:
    void viewDidLoad() override
    {
        view()->setBackgroundColor(palette::kGroupedBackground);
        addInputs();
        addDialogButtons();
        addPager();
        addTables();
        addGrid();
    }

private:
    void addInputs()
    {
        for (const bool isSecret : {false, true}) {
            const auto field = view()->add<TextField>(column(0, kTop + (isSecret ? 46 : 0), 36));
            field->setBorderStyle(TextFieldBorder::Rounded);
            field->setPlaceholder(isSecret ? "Passord" : "E-postadresse");
            field->setSecureTextEntry(isSecret);
        }
        view()->add<Slider>(column(0, kTop + 100, 31))->setValue(0.4f);
        const Rect line = column(0, kTop + 146, 31);
        view()->add<Switch>(line)->setOn(true);
        // Left at its default, next to one that is switched on.
        view()->add<Switch>(line.offsetBy(64, 0));
        for (const SpinnerStyle style : {SpinnerStyle::Gray, SpinnerStyle::WhiteLarge}) {
            const auto spinner = view()->add<Spinner>(style);
            spinner->setColor(palette::kSecondaryText);
            // Spinners are made from a style and not a frame, so they are placed by their centre,
            // level with the switches.
            spinner->setCenter({style == SpinnerStyle::Gray ? 240.f : 300.f, line.midY()});
            spinner->startAnimating();
        }
    }

    void addDialogButtons()
    {
        // Makes a new sheet for every tap, so the popover and the window do not share one.
        const auto makeSheet = [] {
            return make<ShareSheet>(ShareContent{"Rekordvarm desember i hele landet", QUrl("https://avis.example/1")},
                std::vector{openInBrowserActivity()});
        };
        // Each action receives its button, because the popover points at it and the sheet finds
        // its window through it.
        const std::pair<const char*, std::function<void(Button&)>> actions[] = {
            {"Varsel",
                [](Button&) {
                    make<Alert>("Slette utgaven?", "Du kan laste den ned igjen senere.", "Avbryt", QStringList{"Slett"})
                        ->show();
                }},
            {"Logg inn",
                [](Button&) {
                    const auto alert = make<Alert>("Logg inn", "", "Avbryt", QStringList{"Logg inn", "Glemt passord"});
                    alert->setStyle(AlertStyle::LoginAndPasswordInput);
                    alert->show();
                }},
            {"Del", [=](Button& button) { make<Popover>(makeSheet())->presentFromRect(button.bounds(), button); }},
            {"Ark", [=](Button& button) { makeSheet()->presentIn(*button.window()); }},
        };

        std::vector<ToolbarItem> items;
        for (const auto& [title, action] : actions) {
            const auto button = make<Button>(Rect{}, ButtonType::System);
            button->setTitle(title);
            // The insets come before sizeToFit(), which has to reckon with them.
            button->setContentEdgeInsets({12, 4, 12, 4});
            button->sizeToFit();
            // The action is copied, since the array is gone by the time of a tap. The button is
            // captured as a plain pointer because a shared one, held by the button's own handler,
            // would keep the button alive for ever.
            button->onTap(lifetime(), [action = action, own = button.get()] { action(*own); });
            // Space goes between buttons only, so four buttons make seven items.
            if (!items.empty())
                items.push_back(ToolbarItem::flexibleSpace());
            items.push_back({button});
        }
        const auto toolbar = view()->add<Toolbar>(column(0, kTop + 200, Toolbar::kHeight));
        toolbar->setBarTintColor(palette::kPanel);
        toolbar->setItems(items);
    }

    // Every other page is too long, and scrolls within the pager.
    void addPager()
    {
        constexpr int kPages = 5;
        constexpr float kHeight = 380;
        const auto pager = view()->add<ScrollView>(column(0, kTop + 270, kHeight));
        pager->setPagingEnabled(true);
        pager->setScrollsToTop(false);
        // Five pages of 300 make 1500, and each page is as wide as the pager, so paging stops with
        // one page exactly in view.
        pager->setContentSize({kColumnWidth * kPages, kHeight});
        for (int index = 0; index < kPages; ++index) {
            const auto page = pager->add<ScrollView>(Rect{kColumnWidth * float(index), 0, kColumnWidth, kHeight});
            page->setBackgroundColor(hue(index));
            page->setScrollsToTop(false);
            // Pages 1 and 3, counted from 0, are 760 high inside a frame of 380; the others fit
            // and have nowhere to scroll.
            page->setContentSize({kColumnWidth, index % 2 ? 2 * kHeight : kHeight});
            addCaption(*page, QString("Side %1").arg(index + 1));
        }
    }

    void addTables()
    {
        for (const TableViewStyle style : {TableViewStyle::Grouped, TableViewStyle::Plain}) {
            // The grouped table begins 20 below the grid, which is 310 high, and ends level with
            // the plain one, 650 below the top.
            const Rect frame = style == TableViewStyle::Plain ? column(1, kTop, 650) : column(2, kTop + 330, 320);
            const auto table = view()->add<TableView>(frame, style);
            // The page owns its view and through it the table, so a strong reference back would
            // keep them all alive for ever.
            table->setDataSource(weak(this));
            table->setDelegate(weak(this));
        }
    }

    void addGrid()
    {
        // Numbers the tiles before the grid gets its data source, so the grid never sees the zeros
        // they start with.
        std::iota(m_tiles.begin(), m_tiles.end(), 0);
        const auto layout = make<FlowLayout>();
        layout->setItemSize({66, 66});
        const auto grid = view()->add<CollectionView>(column(2, kTop, 310), layout);
        grid->setScrollsToTop(false);
        grid->registerView<Tile>("tile");
        grid->setDataSource(weak(this));
        grid->setDelegate(weak(this));
    }

    // Sixty elements. The parentheses matter: with braces it would be a single element of value
    // 60.
    std::vector<int> m_tiles = std::vector<int>(60);
};

const Exhibit kControls("controls", [](Stage& stage) {
    const auto page = make<ControlsPage>();
    // The tables and the grid hold the page only weakly, so the screen has to keep it alive once
    // this local pointer is gone.
    stage.screen().addChild(page);
    page->view()->setFrame(stage.canvas().bounds());
    stage.canvas().addSubview(page->view());
});

} // namespace
} // namespace lumora
