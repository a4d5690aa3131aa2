#include "platform/ui/controls/slider.h"

#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/palette.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/view_animation.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lumora {
namespace {

constexpr float kHeight = 31;
constexpr float kTrackThickness = 3;
constexpr Size kThumbSize{24, 24};

Image standardThumb()
{
    return Image::drawScalable(kThumbSize, [](QPainter& painter) {
        const Rect disc = Rect::ofSize(kThumbSize).insetBy(2, 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Color::gray(0, 0.1f).toQt());
        painter.drawEllipse(disc.insetBy(-0.5f, -0.5f).offsetBy(0, 1).toQt());
        painter.setPen(QPen(Color::gray(0, 0.2f).toQt(), 0.75));
        painter.setBrush(Qt::white);
        painter.drawEllipse(disc.toQt());
    });
}

} // namespace

struct Slider::Track {
    float value = 0;
    float minimum = 0;
    float maximum = 1;
    bool isContinuous = true;
    std::optional<Color> filledColor;
    Color emptyColor = palette::kHairline;
    std::shared_ptr<ImageView> filled = make<ImageView>();
    std::shared_ptr<ImageView> empty = make<ImageView>();
    std::shared_ptr<ImageView> thumb = make<ImageView>(standardThumb());
    // From the middle of the thumb to the finger, so that the thumb does not jump as it is grabbed.
    float grip = 0;

    float fraction() const { return maximum > minimum ? (value - minimum) / (maximum - minimum) : 0; }
    float travel(const Slider& slider) const { return slider.bounds().width - thumb->image().size().width; }

    void follow(Slider& slider, const Touch& touch) const
    {
        const float x = touch.locationInView(&slider).x - grip - thumb->image().size().width / 2;
        const float before = value;
        slider.setValue(std::lerp(minimum, maximum, x / std::max(travel(slider), 1.f)));
        if (isContinuous && value != before)
            slider.sendActions(ControlEvent::ValueChanged);
    }
};

Slider::Slider(const Rect& frame)
    : Control(frame)
    , m_track(std::make_unique<Track>())
{
}

Slider::~Slider() = default;

void Slider::setup()
{
    Control::setup();
    addSubview(m_track->empty);
    addSubview(m_track->filled);
    addSubview(m_track->thumb);
}

float Slider::value() const { return m_track->value; }

void Slider::setValue(float value, bool animated)
{
    m_track->value = std::isnan(value) ? minimumValue() : std::max(std::min(value, maximumValue()), minimumValue());
    setNeedsLayout();
    if (animated)
        animate({.allowsUserInteraction = true}, [this] { layoutIfNeeded(); });
}

float Slider::minimumValue() const { return m_track->minimum; }

void Slider::setMinimumValue(float minimum)
{
    m_track->minimum = minimum;
    setValue(value());
}

float Slider::maximumValue() const { return m_track->maximum; }

void Slider::setMaximumValue(float maximum)
{
    m_track->maximum = maximum;
    setValue(value());
}

void Slider::setContinuous(bool continuous) { m_track->isContinuous = continuous; }

void Slider::setMinimumTrackTintColor(Color color)
{
    m_track->filledColor = color;
    setMinimumTrackImage({});
}

void Slider::setMaximumTrackTintColor(Color color)
{
    m_track->emptyColor = color;
    setMaximumTrackImage({});
}

void Slider::setMinimumTrackImage(const Image& image)
{
    m_track->filled->setImage(image);
    setNeedsLayout();
}

void Slider::setMaximumTrackImage(const Image& image)
{
    m_track->empty->setImage(image);
    setNeedsLayout();
}

void Slider::setThumbImage(const Image& image)
{
    m_track->thumb->setImage(image ? image : standardThumb());
    setNeedsLayout();
}

Rect Slider::trackRect() const
{
    const Image image = m_track->empty->image();
    const float thickness = image ? image.size().height : kTrackThickness;
    return {2, std::round((bounds().height - thickness) / 2), bounds().width - 4, thickness};
}

Rect Slider::thumbRect() const
{
    const Size size = m_track->thumb->image().size();
    return Rect::at({m_track->travel(*this) * m_track->fraction(), trackRect().midY() - size.height / 2}, size);
}

Size Slider::sizeThatFits(Size available) const { return {available.width, kHeight}; }

void Slider::layoutSubviews()
{
    const Rect track = trackRect();
    const float middle = thumbRect().midX();
    const auto place = [&](ImageView& part, float from, float to, Color color) {
        part.setFrame({from, track.y, std::max(to - from, 0.f), track.height});
        part.setBackgroundColor(part.image() ? Color::clear() : color);
        part.layer()->setCornerRadius(track.height / 2);
    };
    place(*m_track->filled, track.x, middle, m_track->filledColor.value_or(tintColor()));
    place(*m_track->empty, middle, track.maxX(), m_track->emptyColor);
    m_track->thumb->setFrame(thumbRect());
}

// A drag on the slider is the slider's, also in a scroll view.
bool Slider::gestureRecognizerShouldBegin(GestureRecognizer& recognizer)
{
    return !isEnabled() || recognizer.view() == this;
}

bool Slider::beginTracking(const Touch& touch)
{
    const float distance = touch.locationInView(this).x - thumbRect().midX();
    m_track->grip = std::abs(distance) <= thumbRect().width / 2 ? distance : 0;
    return true;
}

bool Slider::continueTracking(const Touch& touch)
{
    m_track->follow(*this, touch);
    return true;
}

// This is also what makes a click on the track move the thumb there.
void Slider::endTracking(const Touch& touch)
{
    m_track->follow(*this, touch);
    if (!m_track->isContinuous)
        sendActions(ControlEvent::ValueChanged);
}

} // namespace lumora
