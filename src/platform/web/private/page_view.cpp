/*
 * Lets a page take part in the app's touches, keys and keyboard notices. One finger at a time is
 * followed through m_touch and sent to the item layer, while a recognizer settles at the start of
 * a touch whether the page keeps the drag. Being first responder gives the page keyboard focus,
 * and losing it ends editing.
 */
#include "platform/web/private/page_view.h"

#include "platform/host/item_layer.h"
#include "platform/reactive/app_events.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/web_content_markers.h"

#include <QKeyEvent>

namespace lumora {

namespace {

// Wins at once where the page handles drags itself, and leaves the touches to go on to it.
class PageTouchRecognizer final : public GestureRecognizer, public WebTouchRecognizer {
protected:
    void touchesBegan(const Touches& touches) override
    {
        // A further finger changes nothing once the first has decided.
        if (state() != GestureState::Possible)
            return;
        const auto& page = static_cast<PageView&>(*view());
        const bool isKept = page.keepsTouchesAt && page.keepsTouchesAt(touches.front()->locationInView(&page));
        setState(isKept ? GestureState::Began : GestureState::Failed);
    }

    void touchesEnded(const Touches&) override
    {
        if (state() == GestureState::Began || state() == GestureState::Changed)
            setState(GestureState::Ended);
    }
};

} // namespace

PageView::PageView(std::shared_ptr<ItemLayer> layer)
    : View({}, layer)
    , m_itemLayer(std::move(layer))
{
}

// If the view goes while a field is being edited, the hiding of the keyboard is still posted.
PageView::~PageView() { setEditing(false); }

void PageView::setup()
{
    View::setup();
    const auto recognizer = make<PageTouchRecognizer>();
    recognizer->setCancelsTouchesInView(false);
    addGestureRecognizer(recognizer);
}

void PageView::setEditing(bool isEditing)
{
    if (std::exchange(m_isEditing, isEditing) == isEditing)
        return;
    (isEditing ? kKeyboardWillShowNotification : kKeyboardWillHideNotification).post();
    (isEditing ? kKeyboardDidShowNotification : kKeyboardDidHideNotification).post();
}

void PageView::touchesBegan(const Touches& touches)
{
    if (m_touch)
        return;
    becomeFirstResponder();
    m_touch = touches.front();
    pass(touches, TouchPhase::Began);
}

void PageView::pass(const Touches& touches, TouchPhase phase)
{
    if (std::find(touches.begin(), touches.end(), m_touch) == touches.end())
        return;
    const Point location = m_touch->locationInView(this);
    // The location is read first, since this lets go of the touch. After it the next finger can
    // begin one.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        m_touch.reset();
    m_itemLayer->sendTouch(phase, location);
}

void PageView::firstResponderDidChange()
{
    if (!isFirstResponder()) {
        // Asked before setEditing clears the flag, so onResignKeyboard runs only if a field was
        // being edited.
        if (m_isEditing && onResignKeyboard)
            onResignKeyboard();
        setEditing(false);
    }
    m_itemLayer->setKeyboardFocus(isFirstResponder());
}

// Outside a field the screen around the page may want the key too.
bool PageView::keyEvent(const QKeyEvent& event)
{
    m_itemLayer->sendKey(event);
    return m_isEditing;
}

} // namespace lumora
