#include "platform/ui/controls/switch.h"

#include "platform/ui/controls/palette.h"
#include "platform/ui/gestures/pan_gesture_recognizer.h"
#include "platform/ui/view_animation.h"

#include <cmath>

namespace lumora {
namespace {

constexpr float kKnobMargin = 3;
constexpr float kKnobDiameter = Switch::kSize.height - 2 * kKnobMargin;
constexpr float kSlideToFlip = 10;

ViewPtr makeCapsule(const Rect& frame, Color color)
{
    const auto view = make<View>(frame);
    view->setUserInteractionEnabled(false);
    view->setBackgroundColor(color);
    view->layer()->setCornerRadius(frame.height / 2);
    return view;
}

} // namespace

struct Switch::Knob {
    bool isOn = false;
    Color onColor = Color::hex(0x2fb463);
    ViewPtr track = makeCapsule(Rect::ofSize(kSize), palette::kHairline);
    ViewPtr knob = makeCapsule({kKnobMargin, kKnobMargin, kKnobDiameter, kKnobDiameter}, Color::white());

    float touchStart = 0;
    // Which side the finger has slid the knob to, if it has.
    std::optional<bool> slidOn;

    void show(bool on, bool animated) const
    {
        const auto change = [&] {
            track->setBackgroundColor(on ? onColor : palette::kHairline);
            knob->setCenter({on ? kSize.width - kSize.height / 2 : kSize.height / 2, kSize.height / 2});
        };
        if (animated)
            animate({.duration = 0.18, .beginsFromCurrentState = true, .allowsUserInteraction = true}, change);
        else
            change();
    }
};

Switch::Switch(const Rect& frame)
    : Control(Rect::at(frame.origin(), kSize))
    , m_knob(std::make_unique<Knob>())
{
}

Switch::~Switch() = default;

void Switch::setup()
{
    Control::setup();
    addSubview(m_knob->track);
    addSubview(m_knob->knob);
}

bool Switch::isOn() const { return m_knob->isOn; }

void Switch::setOn(bool on, bool animated)
{
    if (std::exchange(m_knob->isOn, on) != on)
        m_knob->show(on, animated);
}

void Switch::setOnTintColor(Color color)
{
    m_knob->onColor = color;
    m_knob->show(isOn(), false);
}

// Sliding sideways moves the knob; anything more upright scrolls the list that the switch is in.
bool Switch::gestureRecognizerShouldBegin(GestureRecognizer& recognizer)
{
    if (const auto* pan = dynamic_cast<PanGestureRecognizer*>(&recognizer); pan && isEnabled()) {
        const Point translation = pan->translationInView(this);
        return std::abs(translation.y) > std::abs(translation.x);
    }
    return Control::gestureRecognizerShouldBegin(recognizer);
}

void Switch::controlStateDidChange() { m_knob->track->setAlpha(isEnabled() ? 1 : palette::kDisabledAlpha); }

bool Switch::beginTracking(const Touch& touch)
{
    m_knob->touchStart = touch.locationInView(this).x;
    m_knob->slidOn.reset();
    return true;
}

bool Switch::continueTracking(const Touch& touch)
{
    const float distance = touch.locationInView(this).x - m_knob->touchStart;
    if (std::abs(distance) >= kSlideToFlip && std::exchange(m_knob->slidOn, distance > 0) != (distance > 0))
        m_knob->show(distance > 0, true);
    return true;
}

void Switch::endTracking(const Touch&)
{
    const bool on = m_knob->slidOn.value_or(!isOn());
    if (on == isOn())
        return;
    setOn(on, true);
    sendActions(ControlEvent::ValueChanged);
}

void Switch::cancelTracking() { m_knob->show(isOn(), true); }

} // namespace lumora
