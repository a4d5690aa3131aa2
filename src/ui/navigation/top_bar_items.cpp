/*
 * Builds the views that fill the slots of a top bar. Constructors settle the contents and, except
 * for the logo, the item's size; setup then attaches the contents, after calling the base class's
 * setup. The named buttons differ only in identifier, picture and sizes, and share the rest
 * through TopBarButtonItem. The item's own width matters beyond its looks, because the bar places
 * its neighbours' free space by it.
 */
#include "ui/navigation/top_bar_items.h"

#include "core/foundation/date_texts.h"
#include "kits/geometry/accessors.h"
#include "platform/base/clock.h"
#include "platform/base/device.h"
#include "platform/ui/controls/image_view.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/extensions/image_extensions.h"
#include "ui/components/labels/border_label.h"
#include "ui/components/labels/label_extensions.h"

namespace lumora {

namespace {

constexpr Size kButtonSize{55, 45};
constexpr Rect kThinLabelFrame{0, 0, 240, 20};
constexpr float kTallestLogo = 30;

} // namespace

// Only the first colour differs between the states: black at rest, a mid grey while selected or
// highlighted, a lighter grey when disabled.
void QELTopBarItemView::setupMenuButton(Button& button, const Image& image)
{
    setColor(button, Color::black(), Color::clear(), {}, {ControlState::Normal}, image);
    setColor(button, Color::gray(0.6f), Color::clear(), {}, {ControlState::Selected, ControlState::Highlighted}, image);
    setColor(button, Color::gray(0.8f), Color::clear(), {}, {ControlState::Disabled}, image);
}

// The text is right-aligned, and the inset keeps it 15 points off the edge of the bar when the
// label sits in the right slot.
std::shared_ptr<Label> QELTopBarItemView::createThinLabelWithText(const QString& text)
{
    auto label = make<UIBorderLabel>(kThinLabelFrame);
    label->setFont(QELAppearanceProxy::sharedInstance().primaryThinFontWithSize(15));
    label->setTextColor(Color::gray(0.325f));
    label->setText(text);
    label->setTextAlignment(TextAlignment::Right);
    label->rightInset = 15;
    return label;
}

// The frame is read before the view is moved from, since a base class is initialised ahead of the
// members.
QELTopBarItemViewCustom::QELTopBarItemViewCustom(ViewPtr view)
    : QELTopBarItemView(view->frame())
    , m_view(std::move(view))
{
}

void QELTopBarItemViewCustom::setup()
{
    QELTopBarItemView::setup();
    // The item has taken over the view's origin, so the view itself goes to the item's own bounds;
    // keeping its old frame would count the offset twice.
    m_view->setFrame(bounds());
    addSubview(m_view);
}

// Without a `buttonSize` the button fills the item. The settings button is narrower than its item:
// 50 points in 60, or in 70 on a tablet.
TopBarButtonItem::TopBarButtonItem(
    const char* name, const char* image, Size itemSize, Task action, std::optional<Size> buttonSize)
    : QELTopBarItemView(Rect::ofSize(itemSize))
    , m_button(make<Button>(Rect::ofSize(buttonSize.value_or(itemSize))))
{
    actionBlock = std::move(action);
    m_button->setIdentifier(name);
    setupMenuButton(*m_button, Image::named(image));
}

void TopBarButtonItem::setup()
{
    QELTopBarItemView::setup();
    addSubview(m_button);
    // Tested just once, here: a button made without an action gets no tap handler, and setting
    // actionBlock later does not add one.
    if (actionBlock)
        m_button->onTap(lifetime(), actionBlock);
}

bool TopBarButtonItem::enabled() const { return m_button->isEnabled(); }

void TopBarButtonItem::setEnabled(bool enabled) { m_button->setEnabled(enabled); }

QELTopBarItemViewBackButton::QELTopBarItemViewBackButton(Task action)
    : TopBarButtonItem("back", "gfx_arrow_navigate_back.png", kButtonSize, std::move(action))
{
}

QELTopBarItemViewMenuButton::QELTopBarItemViewMenuButton(Task action)
    : TopBarButtonItem("menu", "gfx_top_menu.png", kButtonSize, std::move(action))
{
}

QELTopBarItemViewCloseButton::QELTopBarItemViewCloseButton(Task action)
    : TopBarButtonItem("close", "gfx_close_x.png", kButtonSize, std::move(action))
{
}

QELTopBarItemViewShareButton::QELTopBarItemViewShareButton(Task action)
    : TopBarButtonItem("share", "gfx_sharebutton.png", {55, 49}, std::move(action))
{
}

QELTopBarItemViewSettingsButton::QELTopBarItemViewSettingsButton(Task action)
    : TopBarButtonItem(
        "settings", "gfx_offline_dots.png", {isTablet() ? 70.f : 60.f, 40}, std::move(action), Size{50, 40})
{
}

QELTopBarItemViewMainTitle::QELTopBarItemViewMainTitle(const QString& title)
    : QELTopBarItemView({0, 0, 200, 23})
    , m_titleLabel(
          labelWithFont(QELAppearanceProxy::sharedInstance().primaryNormalFontWithSize(20), Color::gray(0.2f), title))
{
}

// The label fills the item's fixed 200 by 23 points and centres its text, so setTitle only has to
// change the text.
void QELTopBarItemViewMainTitle::setup()
{
    QELTopBarItemView::setup();
    m_titleLabel->setFrame(bounds());
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    addSubview(m_titleLabel);
}

QString QELTopBarItemViewMainTitle::title() const { return m_titleLabel->text(); }

void QELTopBarItemViewMainTitle::setTitle(const QString& title) { m_titleLabel->setText(title); }

QELTopBarItemViewLabel::QELTopBarItemViewLabel(const QString& title)
    : QELTopBarItemView(kThinLabelFrame)
    , m_label(createThinLabelWithText(title))
{
}

void QELTopBarItemViewLabel::setup()
{
    QELTopBarItemView::setup();
    addSubview(m_label);
}

// The clock is read once, at construction; the item does not move on to the next day by itself.
QELTopBarItemViewDate::QELTopBarItemViewDate()
    : QELTopBarItemViewDate(Clock::currentDate())
{
}

// The base class makes the text before m_date is initialised, so it has to use the parameter.
QELTopBarItemViewDate::QELTopBarItemViewDate(const QDateTime& date)
    : QELTopBarItemViewLabel(computeQELShortString(date))
    , m_date(date)
{
}

QELTopBarItemViewLogo::QELTopBarItemViewLogo(Image logo)
    : m_logo(std::move(logo))
{
}

void QELTopBarItemViewLogo::setup()
{
    QELTopBarItemView::setup();
    // Scales down in proportion, never up: 120 by 60 becomes 60 by 30, while 40 by 20 stays. The
    // frame must be set before bounds() sizes the image view.
    const Size size = m_logo.size();
    setFrameSize(this, size.height > kTallestLogo ? size * (kTallestLogo / size.height) : size);
    add<ImageView>(bounds())->setImage(m_logo);
}

} // namespace lumora
