/*
 * Builds the pieces of a dialog: a panel, separating lines, a covering scrim, flat buttons and a
 * ring that moves a mark among them. The scrim takes the keyboard in open(), passes keys and
 * outside touches to its handlers, and returns the keyboard in close(). A dialog can let onKey
 * call ButtonRing::press(), which answers in the form that the scrim expects. The ring shows its
 * mark by selecting a DialogButton, and pressing it sends the same event as a tap.
 */
#include "platform/ui/controls/dialog_parts.h"

#include "platform/ui/application.h"
#include "platform/ui/controls/palette.h"
#include "platform/ui/view_animation.h"

#include <QKeyEvent>

namespace lumora {

ViewPtr makePanel(const Rect& frame)
{
    const auto panel = make<View>(frame);
    panel->setBackgroundColor(palette::kPanel);
    panel->setClipsToBounds(true);
    panel->layer()->setCornerRadius(kPanelCornerRadius);
    return panel;
}

void addHairline(View& to, const Rect& frame)
{
    const auto line = to.add<View>(frame);
    line->setBackgroundColor(palette::kPressed);
    // A touch on the line should reach what lies under it.
    line->setUserInteractionEnabled(false);
}

void Scrim::open(bool animated)
{
    // Must be noted before the scrim becomes the first responder itself.
    m_formerResponder = weak(Application::shared().firstResponder());
    becomeFirstResponder();
    setAutoresizing(Flexible::Size);
    if (!animated)
        return;
    // Set outside any animation, so that the fade starts from 0.
    withoutAnimation([this] { setAlpha(0); });
    animate({.duration = kDialogFadeSeconds, .allowsUserInteraction = true}, [this] { setAlpha(1); });
}

void Scrim::close(bool animated, Task onGone)
{
    // The handlers go first, so a key or touch during the fade can't answer the dialog a second
    // time.
    onKey = nullptr;
    onEscape = onTouchOutside = nullptr;
    setUserInteractionEnabled(false);
    const View* responder = Application::shared().firstResponder();
    // Has to be found out before endEditing() changes the responder. If the keyboard has meanwhile
    // gone to a view outside the scrim, it stays there.
    const bool hadKeyboard = responder && responder->isDescendantOf(this);
    endEditing();
    if (const ViewPtr former = m_formerResponder.lock(); hadKeyboard && former && former->window())
        former->becomeFirstResponder();

    // The strong reference keeps the scrim alive until the fade is over. onGone runs after the
    // removal, so it finds the scrim out of the view tree.
    const auto leave = [self = strong(this), onGone = std::move(onGone)](bool) {
        self->removeFromSuperview();
        if (onGone)
            onGone();
    };
    if (animated)
        animate(
            {.duration = kDialogFadeSeconds, .beginsFromCurrentState = true}, [this] { setAlpha(0); }, leave);
    else
        leave(true);
}

// Touches that began on a subview, such as the dialog's panel, don't count as outside.
void Scrim::touchesBegan(const Touches& touches)
{
    // The handlers are copied, since they are likely to close the scrim.
    if (const Task handler = onTouchOutside; handler && touches.front()->view.lock().get() == this)
        handler();
}

// Key releases are swallowed. For presses onKey comes first, then Escape, and the rest is kept
// from the views behind whether or not a handler used it. Both handlers are copied because close()
// clears them.
bool Scrim::keyEvent(const QKeyEvent& event)
{
    if (event.type() != QEvent::KeyPress)
        return true;
    if (const auto handler = onKey; handler && handler(event))
        return true;
    if (const Task handler = onEscape; handler && event.key() == Qt::Key_Escape)
        handler();
    // Tab is left to a field that is looking for its next stop.
    return event.key() != Qt::Key_Tab && event.key() != Qt::Key_Backtab;
}

DialogButton::DialogButton(const Rect& frame, const QString& title)
    : Button(frame, ButtonType::System)
    , m_title(title)
{
}

void DialogButton::setup()
{
    Button::setup();
    setTitle(m_title);
    setIdentifier(m_title);
    // The press shows in the background colour instead.
    setAdjustsImageWhenHighlighted(false);
    setContentEdgeInsets({.left = 8, .right = 8});
    titleLabel()->setFont(Font::system(16));
    titleLabel()->setAdjustsFontSizeToFitWidth(true);
    titleLabel()->setMinimumScaleFactor(0.7f);
}

// Being pressed wins over being marked. With neither, the tint has alpha 0 and the panel shows
// through.
void DialogButton::controlStateDidChange()
{
    Button::controlStateDidChange();
    setBackgroundColor(isHighlighted() ? palette::kPressed : tintColor().withAlpha(isSelected() ? 0.08f : 0));
}

// An index outside the ring, such as -1, deselects every button.
void ButtonRing::mark(int index)
{
    m_marked = index;
    for (int each = 0; each < std::ssize(m_buttons); ++each)
        m_buttons[each]->setSelected(each == index);
}

int ButtonRing::directionOf(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Tab:
        return event.modifiers().testFlag(Qt::ShiftModifier) ? -1 : 1;
    case Qt::Key_Right:
    case Qt::Key_Down:
        return 1;
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Up:
        return -1;
    default:
        return 0;
    }
}

bool ButtonRing::press(const QKeyEvent& event)
{
    const int count = int(m_buttons.size());
    if (const int direction = directionOf(event); direction != 0 && count > 0) {
        // Without a mark, forward starts at the first button and backward at the last. Otherwise
        // the mark wraps: of three buttons, 2 goes forward to (2 + 1 + 3) % 3 = 0, and 0 goes back
        // to (0 - 1 + 3) % 3 = 2. Adding count keeps the remainder from being negative.
        mark(m_marked < 0 ? (direction > 0 ? 0 : count - 1) : (m_marked + direction + count) % count);
        return true;
    }
    const bool presses = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter || event.key() == Qt::Key_Space;
    // A key that is still held from what opened the dialog must not answer it.
    if (!presses || m_marked < 0 || m_marked >= count || event.isAutoRepeat())
        return false;
    m_buttons[m_marked]->sendActions(ControlEvent::TouchUpInside);
    return true;
}

} // namespace lumora
