/*
 * Shows a coloured banner with an icon, a text and a close button, and can be refilled through
 * updateWithModel(). A tap on the button and a vertical pan both end in closeButtonAction; the
 * view does not remove itself. The tap leaves the action in place for another time, whereas the
 * pan uses it up.
 */
#include "ui/components/tutorial/tutorial_view.h"

#include "kits/geometry/accessors.h"
#include "platform/base/device.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/toolbar.h"
#include "platform/ui/gestures/pan_gesture_recognizer.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/extensions/view_extensions.h"
#include "ui/components/indicators/touch_indicator_view.h"

namespace lumora {

namespace {

constexpr float kHeight = 66;
constexpr float kCloseButtonWidth = 56;
constexpr float kSlowestKeepingPan = 150;

} // namespace

QELTutorialView::QELTutorialView()
    : View({0, 0, Device::screenSize().width, kHeight})
{
}

void QELTutorialView::setup()
{
    View::setup();
    m_toolBar = add<Toolbar>(bounds());
    m_toolBar->setTranslucent(false);
    m_toolBar->setAutoresizing(Flexible::Size);

    // A top of 13 centres the 40 high icon in the banner: 13 + 40 + 13 = 66.
    m_icon = add<QELCircleView>(Rect{isTablet() ? 20.f : 10.f, 13, 40, 40});
    m_textLabel = add<Label>(Rect{frameMaxX(m_icon) + (isTablet() ? 16.f : 10.f), 0, 0, 0});
    m_textLabel->setFont(QELAppearanceProxy::sharedInstance().primaryNormalFontWithSize(isTablet() ? 15 : 14));
    m_textLabel->setTextColor(Color::white());
    m_textLabel->setNumberOfLines(0);

    m_closeButton
        = add<Button>(Rect{boundsWidth(this) - kCloseButtonWidth, 0, kCloseButtonWidth, kHeight}, ButtonType::System);
    m_closeButton->setIdentifier("closeTutorial");
    // Keeps the button at the right edge when the width changes; the text's width is derived from
    // its position.
    m_closeButton->setAutoresizing(Flexible::LeftMargin);
    m_closeButton->setTintColor(Color::white());
    m_closeButton->setImage(Image::named("gfx_close_x.png").asTemplate());
    m_closeButton->onTap(lifetime(), [this] {
        // Works on a copy, so the action may replace or clear closeButtonAction while it runs.
        if (const Task action = closeButtonAction)
            action();
    });

    m_pan = make<PanGestureRecognizer>();
    m_pan->setDelegate(weak(this));
    m_pan->addAction(lifetime(), [this] { handlePan(); });
    addGestureRecognizer(m_pan);
}

void QELTutorialView::updateWithModel(const QELTutorialViewModel& model)
{
    m_textLabel->setAttributedText(model.attributedString);
    m_toolBar->setBarTintColor(model.color);
    m_icon->setCircleColor(Color::white());
    m_icon->setIconView(model.iconView);
    setNeedsLayout();
    // Comes last, when the icon it may act on is already in place.
    if (model.onAppearanceBlock)
        model.onAppearanceBlock();
}

void QELTutorialView::layoutSubviews()
{
    // The text reaches to the close button: at a width of 375 off a tablet, 375 - 56 - 60 = 259.
    // The height is then whatever the text needs at that width.
    const float width = frameMinX(m_closeButton) - frameMinX(m_textLabel);
    setFrameSize(m_textLabel, {width, m_textLabel->sizeThatFits({width, 0}).height});
    centerVerticallyInSuperview(*m_textLabel);
}

bool QELTutorialView::gestureShouldBegin(GestureRecognizer&)
{
    const Point velocity = m_pan->velocityInView(this);
    // Only a mainly vertical pan may begin; equal speeds do not count as vertical.
    return std::abs(velocity.y) > std::abs(velocity.x);
}

void QELTutorialView::handlePan()
{
    // Downwards is positive, so a pan at 200 keeps the banner, while one at 100 or any upward one
    // goes on to close it.
    if (m_pan->velocityInView(this).y >= kSlowestKeepingPan)
        return;
    // A pan reports repeatedly. Switching it off and taking the action out of the member keep the
    // action from running twice.
    m_pan->setEnabled(false);
    if (const Task action = std::exchange(closeButtonAction, nullptr))
        action();
}

} // namespace lumora
