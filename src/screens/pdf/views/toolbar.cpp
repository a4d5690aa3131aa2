/*
 * Builds a title bar that waits one height above its place, slides it in and out by that height,
 * and passes a touch on its back button to the delegate if there still is one.
 */
#include "screens/pdf/views/toolbar.h"

#include "kits/geometry/accessors.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/view_animation.h"

namespace lumora {

TolvoMainToolbar::TolvoMainToolbar(const Rect& frame, QString title)
    : View(frame.offsetBy(0, -frame.height))
    , m_title(std::move(title))
{
}

void TolvoMainToolbar::setup()
{
    View::setup();
    setAutoresizing(Flexible::Width);
    setAlpha(0);
    setHidden(true);
    add<ImageView>(Rect{0, 0, 1024, frameHeight(this)})->setImage(Image::named("nav_bar_plashka.png"));

    const auto title = add<Label>(Rect{12, 15, boundsWidth(this) - 24, 28});
    title->setText(m_title);
    title->setTextAlignment(TextAlignment::Center);
    title->setFont(Font::system(20));
    title->setTextColor(Color::white());
    title->setAdjustsFontSizeToFitWidth(true);
    title->setAutoresizing(Flexible::Width);

    const auto back = add<Button>(Rect{0, 0, 44, 44});
    back->setIdentifier("close reader");
    back->add<ImageView>(Rect{13, 20, 13, 18})->setImage(Image::named("back_button.png"));
    back->addAction(ControlEvent::TouchDown, lifetime(), [this] { doneButtonTapped(); });
}

void TolvoMainToolbar::doneButtonTapped()
{
    if (const auto delegate = m_delegate.lock())
        delegate->dismissButtonTapped();
}

// The flag, not the hidden state, decides: that lags behind a slide, and a quick second tap would be lost.
void TolvoMainToolbar::slide(bool isShown)
{
    // Each slide shifts the frame relative to where it is, so without this a second show in a row
    // would push a bar 64 high another 64 down.
    if (std::exchange(m_isShown, isShown) == isShown)
        return;
    setHidden(false);
    const auto move = [&] {
        setFrame(frame().offsetBy(0, isShown ? frameHeight(this) : -frameHeight(this)));
        setAlpha(isShown);
    };
    // The completion reads the current flag, not the one this slide began with: a hide overtaken
    // by a show must not hide the bar when it ends.
    animate({.duration = 0.1, .curve = TimingCurve::linear(), .allowsUserInteraction = true}, move,
        guarded(this, [this](bool) { setHidden(!m_isShown); }));
}

} // namespace lumora
