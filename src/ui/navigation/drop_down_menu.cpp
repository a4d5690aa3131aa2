/*
 * Runs a section menu whose title button sits in the top bar and whose rows lie in a panel that
 * slides out from behind it. Setting the items rebuilds the title, the rows and the panel's frame,
 * and selecting an index updates the selection bar, the title and the top bar's line and tells the
 * owner. Opening and closing each redraw the panel, the row titles and the triangle from a single
 * progress value, and m_inAnimation keeps the two from overlapping.
 */
#include "ui/navigation/drop_down_menu.h"

#include "kits/animation/progress_animation.h"
#include "kits/animation/remapping.h"
#include "kits/geometry/accessors.h"
#include "platform/base/device.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/scrolling/scroll_view.h"
#include "platform/ui/special_layers.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/extensions/view_extensions.h"
#include "ui/components/labels/animated_labels.h"

#include <numbers>

namespace lumora {

using namespace TQRemappingFunctions;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kPanelWidth = 320;
constexpr float kRowHeight = 46;
// The panel reaches this far above the screen, so that its overshoot uncovers nothing.
constexpr float kPanelOverhang = 100;
constexpr double kDuration = 0.5;

Font menuFont() { return QELAppearanceProxy::sharedInstance().primaryNormalFontWithSize(18); }

// Reaches 1.05 at half time, and settles at 1.
float overshoot(float progress)
{
    return easeWithBezierCurveTangent1({0.2f, 0.9f}, {0.4f, 1.05f}, {1, 1.05f}, 0.4f, {0.4f, 1}, 0.5f, progress);
}

void placeRowTitle(Button& row, float alpha, float drop)
{
    row.titleLabel()->setAlpha(alpha);
    row.titleLabel()->setTransform(Transform3D::translation(0, drop));
}

} // namespace

void QELDropDownMenu::viewDidLoad()
{
    QELChildViewController::viewDidLoad();
    view()->setHidden(true);

    m_overlay = view()->add<View>(view()->bounds());
    m_overlay->setAutoresizing(Flexible::Size);
    m_overlay->setBackgroundColor(Color::black());
    m_overlay->setAlpha(0);
    const auto tap = make<TapGestureRecognizer>();
    tap->addAction(lifetime(), [this] { hideDropDownAndOverlay(); });
    m_overlay->addGestureRecognizer(tap);

    m_panel = view()->add<View>(Rect(), make<BlurLayer>(BlurLayer::Style::ExtraLight));
    m_panel->setHidden(true);
    m_list = m_panel->add<ScrollView>();
    m_selectionBar = m_list->add<View>(Rect{0, 0, 5, kRowHeight});
    m_selectionBar->setUserInteractionEnabled(false);
}

void QELDropDownMenu::didMoveToParent(ViewController* parent)
{
    if (!parent)
        return;
    // Loads the view, since the panel and the list that the next calls use are made in
    // viewDidLoad.
    view();
    setSizeAndPositionOfDropdownView();
    setupViewForTopBar();
}

void QELDropDownMenu::setMenuItems(std::vector<QELDropDownMenuDO> items, std::optional<int> selectedIndex)
{
    view();
    m_selectedIndex = selectedIndex.value_or(m_selectedIndex);
    m_menuItems = std::move(items);
    // Unless the list is empty, this also selects an item, so itemSelectedBlock runs with Code as
    // the cause while the old rows still stand.
    setupViewForTopBar();
    updateButtons();
    setSizeAndPositionOfDropdownView();
}

float QELDropDownMenu::topBarHeight() const { return topBar() ? frameHeight(topBar()) : 0; }

void QELDropDownMenu::setupViewForTopBar()
{
    if (const ViewPtr previous = std::exchange(m_viewForTopBar, nullptr))
        previous->removeFromSuperview();
    m_duoLabel = nullptr;
    if (m_menuItems.empty())
        return;

    const float barWidth = topBar() ? boundsWidth(topBar()) : 0;
    m_viewForTopBar = make<View>(Rect{std::round(barWidth / 2) - 100, 0, 200, 64});
    setupTitle();
    if (topBar())
        topBar()->setCenterItem(make<QELTopBarItemViewCustom>(m_viewForTopBar));
    // An index past the end falls back to the first item: 4 in a list of three becomes 0.
    selectButtonAtIndex(m_selectedIndex < int(m_menuItems.size()) ? m_selectedIndex : 0, SelectionCause::Code);
}

void QELDropDownMenu::setupTitle()
{
    const auto makeLabel = [this] {
        auto label = make<QELLabelAnimated>(Rect{0, 0, boundsWidth(m_viewForTopBar), 30});
        label->setFont(menuFont());
        label->setTextAlignment(TextAlignment::Center);
        return label;
    };
    m_duoLabel = m_viewForTopBar->add<QELDuoLabel>(makeLabel(), makeLabel());
    m_duoLabel->setDelay(0.25f);
    setFrameMinY(m_duoLabel, 25);

    m_triangleIndicator = m_viewForTopBar->add<ImageView>(Image::named("gfx_triangle.png"));
    setFrameMinY(m_triangleIndicator, frameMaxY(m_duoLabel) - 3);
    centerHorizontallyInSuperview(*m_triangleIndicator);
    m_triangleIndicator->setHidden(m_menuItems.size() == 1);

    const auto toggle = m_viewForTopBar->add<Button>(m_duoLabel->frame().united(m_triangleIndicator->frame()));
    toggle->setIdentifier("sections");
    toggle->setEnabled(m_menuItems.size() > 1);
    toggle->onTap(lifetime(), [this] { toggleDropDown(); });
    QELDuoLabel& title = *m_duoLabel;
    for (const ControlEvent event : {ControlEvent::TouchDown, ControlEvent::TouchDragEnter})
        toggle->addAction(event, title.lifetime(), [&title] { title.depress(); });
    for (const ControlEvent event :
        {ControlEvent::TouchDragExit, ControlEvent::TouchUpInside, ControlEvent::TouchCancel})
        toggle->addAction(event, title.lifetime(), [&title] { title.raise(); });
}

void QELDropDownMenu::updateButtons()
{
    for (const Row& row : std::exchange(m_rows, {}))
        row.button->removeFromSuperview();
    for (int index = 0; index < int(m_menuItems.size()); ++index)
        m_rows.push_back(makeRow(index));
    // The new rows were added above the bar and would cover it.
    m_list->bringSubviewToFront(m_selectionBar.get());
}

QELDropDownMenu::Row QELDropDownMenu::makeRow(int index)
{
    const auto button = m_list->add<Button>(Rect{0, kRowHeight * float(index), kPanelWidth, kRowHeight});
    button->setTitle(m_menuItems[index].title);
    button->setTitleColor(Color::gray(0.2f));
    button->titleLabel()->setFont(menuFont());
    button->setContentHorizontalAlignment(TextAlignment::Left);
    button->setContentEdgeInsets({.left = 18});

    // The actions below take a plain reference, since a shared pointer to the row inside its own
    // actions would keep it alive.
    Button& row = *button;
    for (const ControlEvent event : {ControlEvent::TouchDown, ControlEvent::TouchDragEnter})
        row.addAction(event, row.lifetime(), [&row] { row.setBackgroundColor(Color::gray(0.8f)); });
    for (const ControlEvent event : {ControlEvent::TouchDragExit, ControlEvent::TouchUpInside,
             ControlEvent::TouchUpOutside, ControlEvent::TouchCancel})
        row.addAction(event, row.lifetime(), [&row] { row.setBackgroundColor(Color::clear()); });
    row.onTap(row.lifetime(), guarded(this, [this, index] {
        // While the list moves, hiding would be dropped, so the selection is left alone as well.
        if (m_inAnimation)
            return;
        selectButtonAtIndex(index, SelectionCause::User);
        hideDropDownAndOverlay();
    }));

    const float hairline = Device::screenScale() >= 2 ? 0.5f : 1;
    const auto divider = row.add<View>(Rect{0, kRowHeight - hairline, kPanelWidth, hairline});
    divider->setBackgroundColor(Color::gray(0.73f));
    divider->setUserInteractionEnabled(false);
    return {button, divider};
}

void QELDropDownMenu::setSizeAndPositionOfDropdownView()
{
    const float rowsHeight = kRowHeight * float(m_menuItems.size());
    // Twelve rows need 552 points; a view of 568 under a bar of 64 leaves 504, so the list gets
    // 504 and scrolls the rest.
    const float listHeight = std::min(rowsHeight, boundsHeight(view()) - topBarHeight());
    const float listTop = topBarHeight() + kPanelOverhang;
    const float barBottom = topBar() ? frameMaxY(topBar()) : 0;

    // The frame below is meant for an untransformed panel, and a move may have left a translation
    // behind.
    m_panel->setTransform({});
    // With a bar from 0 to 64 the list starts at 164 inside the panel and the panel at 64 - 164 =
    // -100, so the first row begins right at the bar's bottom edge.
    m_panel->setFrame({0, barBottom - listTop, kPanelWidth, listTop + listHeight});
    centerHorizontallyInSuperview(*m_panel);
    m_list->setFrame({0, listTop, kPanelWidth, listHeight});
    m_list->setContentSize({kPanelWidth, rowsHeight});
}

void QELDropDownMenu::selectButtonAtIndex(int index, SelectionCause cause)
{
    // The cast turns a negative index into a huge one, so one comparison rejects both ends.
    if (size_t(index) >= m_menuItems.size())
        return;
    // A copy, since the owner may replace the items when it is told.
    const QELDropDownMenuDO item = m_menuItems[index];
    m_selectionBar->setBackgroundColor(item.highlightColor);
    setFrameMinY(m_selectionBar, kRowHeight * float(index));

    if (itemSelectedBlock)
        itemSelectedBlock(index, cause);
    if (m_duoLabel)
        m_duoLabel->setText(item.title);
    if (topBar())
        topBar()->setBottomLineTintColor(item.highlightColor);
    // Stored last, so currentlySelectedIndex still gives the value from before this call while
    // itemSelectedBlock runs.
    m_selectedIndex = index;
}

// True from the start of the opening to the end of the closing; before the view is loaded there is
// no panel.
bool QELDropDownMenu::isOpen() const { return m_panel && !m_panel->isHidden(); }

void QELDropDownMenu::toggleDropDown()
{
    if (isOpen())
        hideDropDownAndOverlay();
    else
        showDropDownAndOverlay();
}

void QELDropDownMenu::showDropDownAndOverlay()
{
    if (std::exchange(m_inAnimation, true))
        return;
    view()->setHidden(false);
    view()->setUserInteractionEnabled(true);
    setSizeAndPositionOfDropdownView();
    m_panel->setHidden(false);
    // Without this first step the panel would show at its final place until the animation begins.
    drawOpening(0);
    HXSAnimation::after(0, kDuration, {},
        guarded(this, [this](HXSAnimation& opening) { drawOpening(float(opening.progress())); }),
        guarded(this, [this](bool) {
            m_panel->setTransform({});
            m_inAnimation = false;
        }));
}

void QELDropDownMenu::hideDropDownAndOverlay()
{
    // The order matters: on a closed menu the flag must not be set, as no animation would follow
    // to clear it.
    if (!isOpen() || std::exchange(m_inAnimation, true))
        return;
    // The closing list takes no more touches. The view itself is not hidden again, so this stays
    // in force until the next opening.
    view()->setUserInteractionEnabled(false);
    HXSAnimation::after(0, kDuration, {},
        guarded(this, [this](HXSAnimation& closing) { drawClosing(float(closing.progress())); }),
        guarded(this, [this](bool) {
            m_panel->setHidden(true);
            m_overlay->setAlpha(0);
            m_inAnimation = false;
        }));
}

// The titles fall into place from the bottom row up, while the dividers fade in from the top.
void QELDropDownMenu::drawOpening(float progress)
{
    placePanel(overshoot(progress));
    turnTriangle(progress, 0);
    const float titles = remapClampFromZeroToOneValue(progress, 0.3f, 1);
    const float dividers = remapClampFromZeroToOneValue(progress, 0.1f, 1);
    const int count = int(m_rows.size());
    for (int i = 0; i < count; ++i) {
        const float arrived = easeWithBezierCurveOut(getSplitFactorForNumber(count - 1 - i, count, 0.93f, titles));
        // At arrived 0.25 a title has a quarter of its opacity and sits 15 points above its place.
        placeRowTitle(*m_rows[i].button, arrived, -20 * (1 - arrived));
        m_rows[i].divider->setAlpha(getSplitFactorForNumber(i, count, 0.9f, dividers));
    }
}

void QELDropDownMenu::drawClosing(float progress)
{
    // The opening curve runs backwards, so the panel first dips to 1.05 at half time and only then
    // leaves.
    placePanel(overshoot(1 - progress));
    // The opening turned from 0 to half a turn; going on from there to a full turn keeps the same
    // direction and ends where the next opening starts.
    turnTriangle(progress, kPi);
    const float titles = remapClampFromZeroToOneValue(progress, 0, 0.8f);
    const int count = int(m_rows.size());
    for (int i = 0; i < count; ++i) {
        const float gone = easeWithBezierCurveIn(getSplitFactorForNumber(count - 1 - i, count, 0.95f, titles));
        placeRowTitle(*m_rows[i].button, 1 - gone, 10 * gone);
    }
}

void QELDropDownMenu::placePanel(float openness)
{
    // At 0 the panel is shifted up by its own height and the bar's. With five rows and a bar of 64
    // that is 394 + 64 = 458 points, so an openness of 1.05 moves it 22.9 points below its place,
    // which the overhang of 100 covers.
    m_panel->setTransform(Transform3D::translation(0, -(topBarHeight() + boundsHeight(m_panel)) * (1 - openness)));
    m_overlay->setAlpha(0.5f * openness);
}

void QELDropDownMenu::turnTriangle(float progress, float fromAngle)
{
    if (m_triangleIndicator)
        m_triangleIndicator->setTransform(
            Transform3D::rotation(fromAngle + kPi * easeWithBezierCurveInOut(progress, 0.8f)));
}

} // namespace lumora
