/*
 * Draws each series of numbers as a stroked polyline that shifts left as values arrive. A series
 * that gets a value tells its view through the weak delegate, and the view rebuilds the path of
 * that line alone, while a layout pass rebuilds them all. Series and shape layers are matched by
 * index, so the two lists have to change together.
 */
#include "kits/animation/graphs/line_chart.h"

#include "kits/animation/easing.h"

namespace lumora {

namespace {

constexpr float kPointsPerValue = 2;
constexpr float kLineWidth = 2;

} // namespace

void KIVOLineChartData::addYValue(float value)
{
    // The extremes outlive the values that set them, so the scale does not tighten again once a
    // spike has been dropped.
    m_highestReceivedValue = std::max(m_highestReceivedValue, value);
    m_lowestReceivedValue = std::min(m_lowestReceivedValue, value);
    m_values.push_back(value);
    // With a maximum of 100, the hundredth value pushes out the first and leaves 99. The check for
    // an empty list ends the loop when the maximum is 0.
    while (!m_values.empty() && m_values.size() >= maxNumberOfValues)
        m_values.pop_front();
    if (const auto observer = delegate.lock())
        observer->valuesChangedInLineChartData(*this);
}

QPainterPath KIVOLineChartData::createBezierPathWithSize(Size size) const
{
    const float highest = std::max(expectedUpperBounds, m_highestReceivedValue);
    const float lowest = std::min(expectedLowerBounds, m_lowestReceivedValue);
    QPolygonF points;
    // Three values in a width of 100 land at x 94, 96 and 98.
    float x = size.width - float(m_values.size()) * kPointsPerValue;
    for (const float value : m_values) {
        points.append({x, KIVORemap(value, highest, lowest, size.height, 0)});
        x += kPointsPerValue;
    }
    QPainterPath path;
    path.addPolygon(points);
    return path;
}

void KIVOLineChartView::setup()
{
    View::setup();
    setClipsToBounds(true);
}

void KIVOLineChartView::setChartData(std::vector<KIVOLineChartDataPtr> chartData)
{
    // The old series are let go before the new ones are claimed, so one that is in both lists ends
    // up with its delegate set.
    for (const auto& line : std::exchange(m_chartData, std::move(chartData)))
        line->delegate.reset();
    for (const auto& shape : std::exchange(m_shapeLayers, {}))
        shape->removeFromSuperlayer();

    for (const auto& line : m_chartData) {
        line->delegate = weak(this);
        const auto shape = make<ShapeLayer>();
        shape->disableImplicitAnimations();
        shape->setFrame(bounds());
        shape->setStrokeColor(line->color);
        shape->setLineWidth(kLineWidth);
        shape->setFillColor(Color::clear());
        layer()->addSublayer(shape);
        m_shapeLayers.push_back(shape);
    }
}

void KIVOLineChartView::layoutSubviews()
{
    for (size_t line = 0; line < m_chartData.size(); ++line) {
        m_shapeLayers[line]->setFrame(bounds());
        updatePath(line);
    }
}

void KIVOLineChartView::valuesChangedInLineChartData(const KIVOLineChartData& changed)
{
    for (size_t line = 0; line < m_chartData.size(); ++line) {
        // The search goes on after a match, since one series may be listed twice.
        if (m_chartData[line].get() == &changed)
            updatePath(line);
    }
}

void KIVOLineChartView::updatePath(size_t line)
{
    m_shapeLayers[line]->setPath(
        m_chartData[line]->createBezierPathWithSize({bounds().width, bounds().height - graphInsetBottom}));
}

} // namespace lumora
