/*
 * Connects an animation's signals to a line chart. The base view creates one line per number of
 * the property, adds a point to each whenever the property is written, and recomputes the chart's
 * expected range when the from value changes. Subclasses supply target(), the other end of that
 * range, and subscribe to whatever can move it. Their setup() must call the base first, since the
 * range is stored in lines that the base creates.
 */
#include "kits/animation/graphs/graph_view.h"

#include "kits/animation/kivo/decay_animation.h"
#include "platform/base/assert.h"

#include <limits>

namespace lumora {

namespace {

constexpr Rect kInitialFrame{0, 0, 300, 300};
constexpr size_t kValuesPerLine = 1000;

} // namespace

KIVOExpectedBounds expectedBoundsWithFromValue(const KIVOValue& from, const KIVOValue& to, const KIVOProperty& property)
{
    const KIVOValues fromValues = property.unboxValue(from);
    const KIVOValues toValues = property.unboxValue(to);
    // The upper bound starts at the smallest positive normal float, not at the lowest one. From
    // (10, 40) to (0, 25) gives 0 to 40, while from -5 to -2 gives -5 to just above 0.
    KIVOExpectedBounds bounds{std::numeric_limits<float>::min(), std::numeric_limits<float>::max()};
    for (unsigned i = 0; i < property.valueCount(); ++i) {
        bounds.upper = std::max({bounds.upper, fromValues[i], toValues[i]});
        bounds.lower = std::min({bounds.lower, fromValues[i], toValues[i]});
    }
    return bounds;
}

KIVOGraphView::KIVOGraphView(std::shared_ptr<KIVOPropertyAnimation> animation, std::vector<Color> palette)
    : View(kInitialFrame)
    , m_animation(std::move(animation))
    , m_palette(std::move(palette))
{
    LUMORA_ASSERT_PARAMETER(!m_palette.empty());
}

void KIVOGraphView::setup()
{
    View::setup();
    std::vector<KIVOLineChartDataPtr> lines;
    for (unsigned i = 0; i < m_animation->property().valueCount(); ++i) {
        const auto& line = lines.emplace_back(std::make_shared<KIVOLineChartData>());
        line->title = formatText("Line %lu", i);
        line->color = m_palette[i % m_palette.size()];
        line->maxNumberOfValues = kValuesPerLine;
    }
    m_chartView = add<KIVOLineChartView>(bounds());
    m_chartView->setChartData(std::move(lines));

    m_animation->property().writeSignal() | subscribe(lifetime(), [this](const KIVOValue& value) { plotValue(value); });
    m_animation->fromValueChangedSignal() | subscribe(lifetime(), [this] { calculateMaximumAndMinimumValue(); });
    // The subscriptions report only changes, so the starting range is computed here. In the
    // constructor this would not work, because target() is still pure virtual there.
    calculateMaximumAndMinimumValue();
}

void KIVOGraphView::calculateMaximumAndMinimumValue()
{
    const std::optional<KIVOValue>& from = m_animation->fromValue();
    const std::optional<KIVOValue> to = from ? target() : std::nullopt;
    // Without a from value or a target both bounds are 0.
    const auto bounds = to ? expectedBoundsWithFromValue(*from, *to, m_animation->property()) : KIVOExpectedBounds{};
    for (const auto& line : m_chartView->chartData()) {
        line->expectedUpperBounds = bounds.upper;
        line->expectedLowerBounds = bounds.lower;
    }
}

void KIVOGraphView::plotValue(const KIVOValue& value)
{
    const KIVOValues values = m_animation->property().unboxValue(value);
    for (size_t i = 0; i < m_chartView->chartData().size(); ++i)
        m_chartView->chartData()[i]->addYValue(values[i]);
}

KIVOBasicAnimationGraphView::KIVOBasicAnimationGraphView(
    const std::shared_ptr<KIVOTargetedAnimation>& animation, std::vector<Color> palette)
    : KIVOGraphView(animation, std::move(palette))
    , m_targeted(*animation)
{
}

void KIVOBasicAnimationGraphView::setup()
{
    KIVOGraphView::setup();
    m_targeted.toValueChangedSignal() | subscribe(lifetime(), [this] { calculateMaximumAndMinimumValue(); });
}

KIVODecayAnimationGraphView::KIVODecayAnimationGraphView(
    const std::shared_ptr<KIVODecayAnimation>& animation, std::vector<Color> palette)
    : KIVOGraphView(animation, std::move(palette))
    , m_decay(*animation)
{
}

void KIVODecayAnimationGraphView::setup()
{
    KIVOGraphView::setup();
    // A decay has an estimated end instead of a set one, and a new deceleration shifts it, so the
    // range must follow.
    m_decay.decelerationChangedSignal() | subscribe(lifetime(), [this] { calculateMaximumAndMinimumValue(); });
}

std::optional<KIVOValue> KIVODecayAnimationGraphView::target() const { return m_decay.estimatedToValue(); }

} // namespace lumora
