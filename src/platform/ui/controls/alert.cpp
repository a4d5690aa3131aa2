/*
 * Shows alerts one at a time, each in a window of its own with a panel of texts, fields and
 * buttons. show() puts an alert into a shared queue, and present() builds the window once the
 * alert is at the front. Taps, Escape and Return in the last field all end in clickButton(), which
 * dismisses the alert before it tells the delegate and the subscribers. dismiss() takes the alert
 * out of the queue, closes its window and presents the next.
 */
#include "platform/ui/controls/alert.h"

#include "platform/base/never_destroyed.h"
#include "platform/graphics/text_layout.h"
#include "platform/reactive/subject.h"
#include "platform/ui/controls/dialog_parts.h"
#include "platform/ui/controls/palette.h"
#include "platform/ui/controls/text_field.h"
#include "platform/ui/scrolling/scroll_view.h"
#include "platform/ui/view_animation.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <cmath>

namespace lumora {
namespace {

constexpr float kWidth = 290;
constexpr float kPadding = 20;
constexpr float kGap = 8;
constexpr float kButtonHeight = 46;
constexpr float kFieldHeight = 34;
constexpr float kScreenMargin = 30;

struct Alerts {
    // The first is on screen.
    std::vector<AlertPtr> waiting;
    // Weak, so that remembering an alert does not keep it alive, whereas the queue owns those that
    // wait.
    std::vector<std::weak_ptr<Alert>> everShown;
};

Alerts& alerts() { return neverDestroyed<Alerts>(); }

// Answers the bottom of the text and the gap after it.
float addText(View& to, float top, const QString& text, const Font& font, Color color)
{
    // Missing text takes neither height nor gap, so what follows moves up.
    if (text.isEmpty())
        return top;
    const auto label = to.add<Label>();
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(TextAlignment::Center);
    label->setNumberOfLines(0);
    const float width = kWidth - 2 * kPadding;
    label->setFrame({kPadding, top, width, label->sizeThatFits({width, 0}).height});
    return label->frame().maxY() + kGap;
}

std::shared_ptr<TextField> makeField(const QString& placeholder, bool isSecure)
{
    const auto field = make<TextField>();
    field->setBorderStyle(TextFieldBorder::Rounded);
    field->setFont(Font::system(15));
    field->setPlaceholder(placeholder);
    field->setSecureTextEntry(isSecure);
    return field;
}

} // namespace

// Holds what an alert was given and, from the window on, what belongs to its time on screen. The
// constructor fills the first five members by position, so their order must not change.
struct Alert::Contents {
    Alert& alert;
    QString title;
    QString message;
    QStringList buttonTitles;
    bool hasCancelButton;
    QString name;
    std::weak_ptr<AlertDelegate> delegate;
    // The fields are kept here and not just in the panel, so that what was typed can be read after
    // the alert has closed.
    std::vector<std::shared_ptr<TextField>> fields;
    Subject<int> clicks;

    WindowPtr window;
    std::shared_ptr<Scrim> scrim;
    ButtonRing buttons;
    // Taps on buttons and actions of fields are bound to this, and dismiss() ends them together by
    // resetting it.
    Lifetime whileShown;

    void present();
    ViewPtr makeBox(float greatestHeight);
    ViewPtr makeButtons();
    bool press(const QKeyEvent&);
    // With nothing but a cancel button there is no other one, and -1 becomes 0, the cancel button.
    int defaultButton() const { return std::max(alert.firstOtherButtonIndex(), 0); }
};

void Alert::Contents::present()
{
    window = make<Window>();
    window->setLevel(kWindowLevelAlert);
    scrim = window->add<Scrim>(window->bounds());
    scrim->setBackgroundColor(palette::kScrim);
    scrim->onKey = guarded(&alert, [this](const QKeyEvent& event) { return press(event); });
    scrim->onEscape = guarded(&alert, [this] {
        // Escape stands for button 0 only if that is the cancel button or the sole choice.
        // Otherwise it would pick an answer for the user, so it does nothing.
        if (hasCancelButton || buttonTitles.size() == 1)
            alert.clickButton(0);
    });

    const ViewPtr box = makeBox(window->bounds().height - 2 * kScreenMargin);
    const Rect centered = Rect::around(window->bounds().center(), box->bounds().size());
    // Whole coordinates keep text sharp. A panel 290 wide in a window 375 wide would begin at 42.5
    // and is moved to 43.
    box->setFrame(Rect::at({std::round(centered.x), std::round(centered.y)}, centered.size()));
    scrim->addSubview(box);
    window->setHidden(false);

    scrim->open(true);
    if (!fields.empty())
        fields.front()->becomeFirstResponder();
    // The larger size is set outside the animation, so that the panel begins there and shrinks to
    // its own size. Buttons can be pressed meanwhile.
    box->setTransform(Transform3D::scale(1.08f, 1.08f));
    animate({.duration = kDialogFadeSeconds, .curve = TimingCurve::easeOut(), .allowsUserInteraction = true},
        [&] { box->setTransform({}); });
}

// A message that is too long for the screen scrolls above the buttons.
ViewPtr Alert::Contents::makeBox(float greatestHeight)
{
    const auto texts = make<ScrollView>();
    texts->setScrollsToTop(false);
    float y = addText(*texts, kPadding, title, Font::boldSystem(17), palette::kText);
    // Without a title, the message takes over the main text colour.
    y = addText(*texts, y, message, Font::system(14), title.isEmpty() ? palette::kText : palette::kSecondaryText);
    for (size_t index = 0; index < fields.size(); ++index) {
        fields[index]->setFrame({kPadding, y + (index == 0 ? kGap : 0), kWidth - 2 * kPadding, kFieldHeight});
        // Return moves on to the next field, and in the last one it presses the default button.
        fields[index]->addAction(ControlEvent::EditingDidEndOnExit, whileShown, [this, index] {
            if (index + 1 < fields.size())
                fields[index + 1]->becomeFirstResponder();
            else
                alert.clickButton(defaultButton());
        });
        texts->addSubview(fields[index]);
        y = fields[index]->frame().maxY() + kGap;
    }

    const ViewPtr row = makeButtons();
    // The last item has left a gap below it, which gives way to the padding. If y is 100, the
    // content is 112 high.
    texts->setContentSize({kWidth, y - kGap + kPadding});
    // The buttons get their full height first and the texts what is left. Of 508 points, two
    // stacked buttons take 92, so texts higher than 416 scroll.
    texts->setFrame({0, 0, kWidth, std::min(texts->contentSize().height, greatestHeight - row->bounds().height)});
    row->setFrame(row->bounds().offsetBy(0, texts->frame().maxY()));

    const ViewPtr box = makePanel({0, 0, kWidth, row->frame().maxY()});
    box->setIdentifier("alert");
    box->addSubview(texts);
    box->addSubview(row);
    return box;
}

// Two short titles stand side by side. Otherwise they are stacked, with the cancel button last.
ViewPtr Alert::Contents::makeButtons()
{
    const int count = int(buttonTitles.size());
    // Both titles are measured in bold, the wider font, because the default button uses it. Each
    // may take up to 125 points, half the panel less the padding.
    const bool isPair = count == 2 && std::all_of(buttonTitles.begin(), buttonTitles.end(), [](const QString& each) {
        return measureText(each, Font::boldSystem(16)).width <= kWidth / 2 - kPadding;
    });
    const auto row = make<View>(Rect{0, 0, kWidth, kButtonHeight * float(isPair ? 1 : count)});
    // An alert can be shown again after it was dismissed, and the ring must not keep the buttons
    // of the earlier panel.
    buttons = {};
    for (int index = 0; index < count; ++index) {
        const int line = hasCancelButton ? (index + count - 1) % count : index;
        const Rect frame = isPair ? Rect{float(index) * kWidth / 2, 0, kWidth / 2, kButtonHeight}
                                  : Rect{0, float(line) * kButtonHeight, kWidth, kButtonHeight};
        const auto button = row->add<DialogButton>(frame, buttonTitles[index]);
        if (index == defaultButton())
            button->titleLabel()->setFont(Font::boldSystem(16));
        button->onTap(whileShown, [this, index] { alert.clickButton(index); });
        buttons.add(button);
        addHairline(*row, {frame.x, frame.y, frame.width, 1});
        // Only the right one of a pair begins beyond 0, so the line between the two is drawn once.
        if (frame.x > 0)
            addHairline(*row, {frame.x, frame.y, 1, frame.height});
    }
    buttons.mark(defaultButton());
    return row;
}

// Tab goes from the last field to the buttons, and from the last button back to the fields.
bool Alert::Contents::press(const QKeyEvent& event)
{
    const int direction = ButtonRing::directionOf(event);
    // Keys that do not move through the alert, and alerts without fields, are left to the ring
    // alone.
    if (direction == 0 || fields.empty())
        return buttons.press(event);

    const int last = int(buttonTitles.size()) - 1;
    // While the scrim does not have the keyboard, Tab hands it over and marks the first button, or
    // the last one when going backwards.
    if (!scrim->isFirstResponder()) {
        scrim->becomeFirstResponder();
        buttons.mark(direction > 0 ? 0 : last);
    } else if (buttons.marked() == (direction > 0 ? last : 0)) {
        (direction > 0 ? fields.front() : fields.back())->becomeFirstResponder();
        // Once a field has the keyboard, the mark returns to the button that Return would press.
        buttons.mark(defaultButton());
    } else {
        buttons.press(event);
    }
    return true;
}

Alert::Alert(const QString& title, const QString& message, const QString& cancelButtonTitle,
    const QStringList& otherButtonTitles)
    : m_contents(new Contents{*this, title, message, otherButtonTitles, !cancelButtonTitle.isEmpty()})
{
    // The cancel button always comes first, at index 0. Later buttons are appended, so the indexes
    // already given out stay valid.
    if (m_contents->hasCancelButton)
        m_contents->buttonTitles.prepend(cancelButtonTitle);
}

// It stands here because Contents is complete only from its definition above.
Alert::~Alert() = default;

AlertPtr Alert::current() { return alerts().waiting.empty() ? nullptr : alerts().waiting.front(); }

std::vector<AlertPtr> Alert::everShown()
{
    std::vector<AlertPtr> alive;
    for (const auto& each : alerts().everShown) {
        if (AlertPtr alert = each.lock())
            alive.push_back(std::move(alert));
    }
    return alive;
}

void Alert::dismissAll()
{
    // Going from the back, the alert on screen is dismissed last. From the front, each one waiting
    // would be presented for a moment.
    while (!alerts().waiting.empty()) {
        const AlertPtr last = alerts().waiting.back();
        last->dismiss(last->cancelButtonIndex(), false);
    }
}

QString Alert::title() const { return m_contents->title; }
QString Alert::message() const { return m_contents->message; }
QString Alert::name() const { return m_contents->name; }
void Alert::setName(const QString& name) { m_contents->name = name; }
std::shared_ptr<AlertDelegate> Alert::delegate() const { return m_contents->delegate.lock(); }
void Alert::setDelegate(std::weak_ptr<AlertDelegate> delegate) { m_contents->delegate = std::move(delegate); }

int Alert::addButton(const QString& title)
{
    m_contents->buttonTitles.append(title);
    return int(m_contents->buttonTitles.size()) - 1;
}

QStringList Alert::buttonTitles() const { return m_contents->buttonTitles; }

int Alert::cancelButtonIndex() const { return m_contents->hasCancelButton ? 0 : -1; }

int Alert::firstOtherButtonIndex() const
{
    // This is 1 after a cancel button and 0 without one, as -1 plus 1 gives 0. If there is no such
    // button, the answer is -1.
    const int index = cancelButtonIndex() + 1;
    return index < m_contents->buttonTitles.size() ? index : -1;
}

void Alert::setStyle(AlertStyle style)
{
    auto& fields = m_contents->fields;
    // The fields are replaced along with anything typed into them. They are laid out by makeBox(),
    // so the style has to be set before the alert appears.
    fields.clear();
    if (style == AlertStyle::LoginAndPasswordInput)
        fields = {makeField("Brukernavn", false), makeField("Passord", true)};
    else if (style != AlertStyle::Default)
        fields = {makeField({}, style == AlertStyle::SecureTextInput)};
}

std::shared_ptr<TextField> Alert::textFieldAt(int index) const
{
    return index >= 0 && index < std::ssize(m_contents->fields) ? m_contents->fields[index] : nullptr;
}

Signal<int> Alert::buttonClicked() const { return m_contents->clicks.signal(); }

void Alert::show()
{
    const AlertPtr self = strong(this);
    auto& [waiting, everShown] = alerts();
    if (std::find(waiting.begin(), waiting.end(), self) != waiting.end())
        return;
    // An alert shown again moves to the end instead of being listed twice, and those that are gone
    // are dropped on the way.
    std::erase_if(everShown, [&](const auto& each) { return each.expired() || each.lock() == self; });
    everShown.push_back(self);
    waiting.push_back(self);
    // If others are ahead, dismiss() presents this one when its turn comes.
    if (waiting.size() == 1)
        m_contents->present();
}

void Alert::show(std::function<void(int index)> onClick)
{
    buttonClicked() | subscribe(lifetime(), std::move(onClick));
    show();
}

// The window exists from present() to dismiss(), so an alert that waits or is fading out does not
// count as visible.
bool Alert::isVisible() const { return m_contents->window != nullptr; }

void Alert::clickButton(int index)
{
    // The queue may hold the last reference, and dismiss() removes it while the contents are still
    // needed below.
    const AlertPtr keptAlive = strong(this);
    if (!isVisible() || index < 0 || index >= m_contents->buttonTitles.size())
        return;
    // First, so that the answer finds the keyboard back where it was and may show the next alert.
    dismiss(index);
    if (const auto listener = delegate())
        listener->alertClickedButton(*this, index);
    m_contents->clicks.next(index);
}

void Alert::dismiss(int buttonIndex, bool animated)
{
    const AlertPtr self = strong(this);
    // The alert leaves the queue before its visibility is checked, so one that was only waiting
    // goes without a word to its delegate.
    if (std::erase(alerts().waiting, self) == 0 || !isVisible())
        return;
    m_contents->whileShown.reset();
    // With the window gone from the contents, a second click during the fade is ignored. The
    // closure keeps window and alert alive until the scrim has closed.
    const WindowPtr window = std::exchange(m_contents->window, nullptr);
    window->setUserInteractionEnabled(false);
    std::exchange(m_contents->scrim, nullptr)->close(animated, [self, window, buttonIndex] {
        window->setHidden(true);
        if (const auto listener = self->delegate())
            listener->alertDidDismiss(*self, buttonIndex);
    });
    // The next alert does not wait for the fade. It may be on screen already, if the scrim closed
    // at once and the delegate showed it from there.
    if (const AlertPtr next = current(); next && !next->isVisible())
        next->m_contents->present();
}

} // namespace lumora
