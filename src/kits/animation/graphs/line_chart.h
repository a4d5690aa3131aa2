// A live chart of a few series of numbers, the newest at the right edge.
#pragma once

#include "platform/ui/special_layers.h"
#include "platform/ui/view.h"

#include <deque>

namespace lumora {

class KIVOLineChartData;

class KIVOLineChartDataDelegate {
public:
    virtual ~KIVOLineChartDataDelegate() = default;
    virtual void valuesChangedInLineChartData(const KIVOLineChartData&) = 0;
};

// One line.
class KIVOLineChartData {
public:
    QString title;
    Color color;
    // The chart spans these, 0, and every value that was ever added.
    float expectedUpperBounds = 0;
    float expectedLowerBounds = 0;
    // The oldest values are dropped so that there are always fewer than this.
    size_t maxNumberOfValues = 100;
    std::weak_ptr<KIVOLineChartDataDelegate> delegate;

    // Oldest first.
    const std::deque<float>& values() const { return m_values; }
    void addYValue(float);

    // Like the screen's y, values grow downwards.
    QPainterPath createBezierPathWithSize(Size) const;

private:
    std::deque<float> m_values;
    float m_highestReceivedValue = 0;
    float m_lowestReceivedValue = 0;
};
using KIVOLineChartDataPtr = std::shared_ptr<KIVOLineChartData>;

class KIVOLineChartView final : public View, public KIVOLineChartDataDelegate {
public:
    using View::View;

    // The height that is kept free below the lines.
    float graphInsetBottom = 10;

    const std::vector<KIVOLineChartDataPtr>& chartData() const { return m_chartData; }
    void setChartData(std::vector<KIVOLineChartDataPtr>);

    void layoutSubviews() override;

private:
    void setup() override;
    void valuesChangedInLineChartData(const KIVOLineChartData&) override;
    void updatePath(size_t line);

    std::vector<KIVOLineChartDataPtr> m_chartData;
    // One for each line.
    std::vector<std::shared_ptr<ShapeLayer>> m_shapeLayers;
};

} // namespace lumora
