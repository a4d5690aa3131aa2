/*
 * Lays out a settings screen as one centred column. Subclasses append headings, panels and blocks,
 * which are kept in order as parts with a gap and a side inset; layoutSubviews() then measures
 * each part at the column's width and stacks them downwards. A panel stacks its rows in the same
 * way, and measuring and placing share the same height functions, so that a panel is as high as
 * the rows it places.
 */
#include "screens/settings/settings_page.h"

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/palette.h"
#include "platform/ui/controls/switch.h"
#include "ui/components/appearance_proxy.h"
#include "ui/navigation/top_bar_view.h"

#include <QPainter>
#include <cmath>

namespace lumora {

namespace {

constexpr float kWidestColumn = 560;
constexpr float kPageMargin = 12;
constexpr float kBottomMargin = 32;
constexpr float kTextInset = 16;
constexpr float kRowPadding = 12;
constexpr float kLeastRowHeight = 50;

const QELAppearanceProxy& appearance() { return QELAppearanceProxy::sharedInstance(); }

// An empty label counts as 0, whatever height the label itself would ask for, so that the page can
// close up the space around it. Other heights are rounded up to whole units.
float heightAtWidth(const View& view, float width)
{
    const auto* label = dynamic_cast<const Label*>(&view);
    return label && label->text().isEmpty() ? 0 : std::ceil(view.sizeThatFits({width, 0}).height);
}

// Rows on a rounded white ground, with hairlines between them.
class Panel final : public View {
public:
    explicit Panel(std::vector<ViewPtr> rows)
        : m_rows(std::move(rows))
    {
    }

    Size sizeThatFits(Size available) const override
    {
        float height = 0;
        for (const ViewPtr& row : m_rows)
            height += rowHeight(*row, available.width);
        return {available.width, height};
    }

    void layoutSubviews() override
    {
        const float width = bounds().width;
        float top = 0;
        for (size_t index = 0; index < m_rows.size(); ++index) {
            // A hairline lies over the top edge of the row below it and adds no height: two rows
            // of 50 make a panel of 100.
            if (index > 0)
                m_hairlines[index - 1]->setFrame({kTextInset, top, width - kTextInset, 1});
            m_rows[index]->setFrame({0, top, width, rowHeight(*m_rows[index], width)});
            top = m_rows[index]->frame().maxY();
        }
    }

private:
    void setup() override
    {
        View::setup();
        setBackgroundColor(palette::kPanel);
        setClipsToBounds(true);
        layer()->setCornerRadius(10);
        for (const ViewPtr& row : m_rows)
            addSubview(row);
        // One hairline fewer than there are rows, so layoutSubviews() finds the line above row n
        // at n - 1. They are added after the rows in order to lie on top of them. The loop starts
        // at 1, so an empty panel gets none.
        for (size_t index = 1; index < m_rows.size(); ++index)
            m_hairlines.emplace_back(add<View>())->setBackgroundColor(palette::kPressed);
    }

    // Only a SettingsRow is measured by its text. Any other row keeps its frame's height, which
    // layoutSubviews() writes back unchanged, so repeated layouts give the same result.
    static float rowHeight(const View& row, float width)
    {
        return dynamic_cast<const SettingsRow*>(&row) ? heightAtWidth(row, width) : row.frame().height;
    }

    const std::vector<ViewPtr> m_rows;
    std::vector<ViewPtr> m_hairlines;
};

} // namespace

SettingsRow::SettingsRow(QString title, QString explanation, ViewPtr accessory)
    : m_title(std::move(title))
    , m_explanation(std::move(explanation))
    , m_accessory(std::move(accessory))
{
}

void SettingsRow::setup()
{
    View::setup();
    AttributedString text(m_title, {.font = appearance().primaryNormalFontWithSize(16), .color = palette::kText});
    if (!m_explanation.isEmpty()) {
        // The line feed makes the explanation a paragraph of its own, so the paragraph spacing set
        // below separates it from the title.
        text.append(AttributedString('\n' + m_explanation,
            {.font = appearance().primaryNormalFontWithSize(13), .color = palette::kSecondaryText}));
    }
    text.setParagraphStyle(text.range(), {.lineSpacing = 1, .paragraphSpacing = 3});
    m_text = add<Label>();
    m_text->setNumberOfLines(0);
    m_text->setAttributedText(text);
    if (m_accessory)
        addSubview(m_accessory);
}

// Takes off both insets and, if there is an accessory, its width and a gap. A row of 351 with an
// accessory 50 wide leaves 351 - 32 - 50 - 12 = 257. The accessory must have its size before the
// row is measured.
float SettingsRow::textWidth(float rowWidth) const
{
    return rowWidth - 2 * kTextInset - (m_accessory ? m_accessory->frame().width + kRowPadding : 0);
}

Size SettingsRow::sizeThatFits(Size available) const
{
    const float textHeight = heightAtWidth(*m_text, textWidth(available.width));
    // Text 20 high would give 20 + 24 = 44 and is raised to 50; text 40 high gives 64.
    return {available.width, std::max(textHeight + 2 * kRowPadding, kLeastRowHeight)};
}

void SettingsRow::layoutSubviews()
{
    const auto [width, height] = bounds().size();
    m_text->setFrame({kTextInset, 0, textWidth(width), height});
    if (!m_accessory)
        return;
    // The accessory keeps its own size and is only moved: to the right inset, and to the middle of
    // the row at a whole unit.
    const Size size = m_accessory->frame().size();
    m_accessory->setFrame(Rect::at({width - kTextInset - size.width, std::round((height - size.height) / 2)}, size));
}

void SettingsPage::setup()
{
    ScrollView::setup();
    setBackgroundColor(appearance().backgroundColor());
    setAlwaysBounceVertical(true);
    setScrollIndicatorInsets({.top = QELTopBarView::kHeight});
}

std::shared_ptr<Switch> SettingsPage::makeSwitch(const QString& identifier, bool isOn, std::function<void(bool)> onFlip)
{
    const auto toggle = make<Switch>();
    toggle->setIdentifier(identifier);
    toggle->setOnTintColor(appearance().defaultPrimaryColor());
    toggle->setOn(isOn);
    // The action captures a plain pointer because a shared one, held by the switch's own action,
    // would keep the switch alive for ever.
    toggle->addAction(ControlEvent::ValueChanged, toggle->lifetime(),
        [self = toggle.get(), onFlip = std::move(onFlip)] { onFlip(self->isOn()); });
    return toggle;
}

std::shared_ptr<Button> SettingsPage::makeButtonRow(const QString& identifier, const QString& title, Task onTap)
{
    // The height matters here, since a panel takes it from the frame for a row that is no
    // SettingsRow. The width of 0 is replaced when the panel is laid out.
    const auto button = make<Button>(Rect{0, 0, 0, kLeastRowHeight});
    button->setIdentifier(identifier);
    button->setTitle(title);
    button->setTitleColor(appearance().defaultPrimaryColor());
    button->setTitleColor(palette::kPlaceholder, ControlState::Disabled);
    button->titleLabel()->setFont(appearance().primaryNormalFontWithSize(16));
    button->setContentHorizontalAlignment(TextAlignment::Left);
    button->setContentEdgeInsets({0, kTextInset, 0, kTextInset});
    button->setBackgroundImage(
        Image::draw({1, 1}, [](QPainter& painter) { painter.fillRect(0, 0, 1, 1, palette::kPressed.toQt()); }),
        ControlState::Highlighted);
    button->onTap(lifetime(), std::move(onTap));
    return button;
}

void SettingsPage::addHeading(const QString& text)
{
    const auto heading = add<Label>();
    heading->setAttributedText(AttributedString(text.toUpper(),
        {.font = appearance().primaryBoldFontWithSize(12), .color = palette::kSecondaryText, .kerning = 0.8f}));
    // The side inset puts the heading's text in line with the text in the rows. It also marks the
    // part as a heading for addPanel().
    m_parts.push_back({heading, 26, kTextInset});
}

void SettingsPage::addPanel(const std::vector<ViewPtr>& rows)
{
    // Only headings are stored with a side inset. A panel sits 8 below its heading, but 16 below a
    // panel or a block.
    const bool followsHeading = !m_parts.empty() && m_parts.back().sideInset > 0;
    m_parts.push_back({add<Panel>(rows), followsHeading ? 8.f : 16.f, 0});
}

void SettingsPage::addBlock(ViewPtr view, float gapAbove)
{
    addSubview(view);
    m_parts.push_back({std::move(view), gapAbove, 0});
}

void SettingsPage::removeAllParts()
{
    // The list is emptied before the first view is removed, so a layout that runs meanwhile finds
    // no parts.
    for (const Part& part : std::exchange(m_parts, {}))
        part.view->removeFromSuperview();
    setNeedsLayout();
}

void SettingsPage::layoutSubviews()
{
    ScrollView::layoutSubviews();
    // A page 375 wide gets a column of 351 starting at 12; one 1024 wide gets the full 560
    // starting at 232.
    const float columnWidth = std::min(bounds().width - 2 * kPageMargin, kWidestColumn);
    const float left = std::round((bounds().width - columnWidth) / 2);
    // The page reaches up behind the top bar, so the first part starts below the bar.
    float bottom = QELTopBarView::kHeight;
    for (const Part& part : m_parts) {
        const float width = columnWidth - 2 * part.sideInset;
        const float height = heightAtWidth(*part.view, width);
        part.view->setFrame({left + part.sideInset, bottom + part.gapAbove, width, height});
        // A part without height, such as an empty heading or a panel without rows, leaves the
        // bottom where it was, so its gap vanishes too.
        if (height > 0)
            bottom = part.view->frame().maxY();
    }
    setContentSize({bounds().width, bottom + kBottomMargin});
}

} // namespace lumora
