#include "platform/ui/controls/spinner.h"

#include "platform/ui/controls/image_view.h"

#include <QPainter>

#include <numbers>

namespace lumora {
namespace {

constexpr auto kTurnKey = "turn";
constexpr double kSecondsPerTurn = 0.9;

Size sizeOf(SpinnerStyle style) { return style == SpinnerStyle::WhiteLarge ? Size{37, 37} : Size{20, 20}; }
Color colorOf(SpinnerStyle style) { return style == SpinnerStyle::Gray ? Color::gray(0.45f) : Color::white(); }

// A faint ring with a strong third.
Image ringImage(Size size, Color color)
{
    return Image::drawScalable(size, [size, color](QPainter& painter) {
        const float thickness = size.width > 30 ? 3 : 2;
        const QRectF ring = Rect::ofSize(size).insetBy(thickness, thickness).toQt();
        painter.setPen(QPen(color.withAlpha(color.alpha * 0.22f).toQt(), thickness));
        painter.drawEllipse(ring);
        painter.setPen(QPen(color.toQt(), thickness, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, 90 * 16, -110 * 16);
    });
}

} // namespace

struct Spinner::Ring {
    SpinnerStyle style;
    Color color = colorOf(style);
    bool isAnimating = false;
    std::shared_ptr<ImageView> view = make<ImageView>();

    // It turns only in a window, so that a forgotten spinner does not keep the frames coming.
    void update(Spinner& spinner) const
    {
        if (!isAnimating || !spinner.window()) {
            view->layer()->removeAnimation(kTurnKey);
        } else if (!view->layer()->hasAnimation(kTurnKey)) {
            view->layer()->addAnimation(
                {.effect = BasicAnimation{LayerProperty::RotationZ, 0.f, 2 * std::numbers::pi_v<float>},
                    .duration = kSecondsPerTurn,
                    .repeatCount = std::numeric_limits<float>::infinity()},
                kTurnKey);
        }
    }
};

Spinner::Spinner(SpinnerStyle style)
    : View(Rect::ofSize(sizeOf(style)))
    , m_ring(new Ring{style})
{
}

Spinner::~Spinner() = default;

void Spinner::setup()
{
    View::setup();
    setUserInteractionEnabled(false);
    setHidden(true);
    addSubview(m_ring->view);
    setColor(m_ring->color);
}

void Spinner::setStyle(SpinnerStyle style)
{
    m_ring->style = style;
    setColor(colorOf(style));
    setNeedsLayout();
}

Color Spinner::color() const { return m_ring->color; }

void Spinner::setColor(Color color)
{
    m_ring->color = color;
    m_ring->view->setImage(ringImage(sizeOf(m_ring->style), color));
}

void Spinner::startAnimating()
{
    m_ring->isAnimating = true;
    setHidden(false);
    m_ring->update(*this);
}

void Spinner::stopAnimating()
{
    m_ring->isAnimating = false;
    setHidden(true);
    m_ring->update(*this);
}

bool Spinner::isAnimating() const { return m_ring->isAnimating; }

Size Spinner::sizeThatFits(Size) const { return sizeOf(m_ring->style); }

void Spinner::layoutSubviews() { m_ring->view->setFrame(Rect::around(bounds().center(), sizeOf(m_ring->style))); }

void Spinner::didMoveToWindow() { m_ring->update(*this); }

} // namespace lumora
