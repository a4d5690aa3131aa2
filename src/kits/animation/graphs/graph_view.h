// Plots what one animation writes, with a line for each number of its property. For debugging.
#pragma once

#include "kits/animation/graphs/line_chart.h"
#include "kits/animation/kivo/animation.h"

namespace lumora {

class KIVODecayAnimation;

struct KIVOExpectedBounds {
    float upper = 0;
    float lower = 0;
};

// One range for all of the property's numbers. The upper bound is always positive.
KIVOExpectedBounds expectedBoundsWithFromValue(const KIVOValue& from, const KIVOValue& to, const KIVOProperty&);

class KIVOGraphView : public View {
public:
    const std::shared_ptr<KIVOLineChartView>& chartView() const { return m_chartView; }
    void layoutSubviews() override { m_chartView->setFrame(bounds()); }

protected:
    // The lines take the colours in turn. There must be at least one.
    KIVOGraphView(std::shared_ptr<KIVOPropertyAnimation>, std::vector<Color> palette);

    void setup() override;
    // Where the animation is heading, as far as that is known. Only asked once it has a from value.
    virtual std::optional<KIVOValue> target() const = 0;
    void calculateMaximumAndMinimumValue();

private:
    void plotValue(const KIVOValue&);

    const std::shared_ptr<KIVOPropertyAnimation> m_animation;
    const std::vector<Color> m_palette;
    std::shared_ptr<KIVOLineChartView> m_chartView;
};

class KIVOBasicAnimationGraphView final : public KIVOGraphView {
public:
    KIVOBasicAnimationGraphView(const std::shared_ptr<KIVOTargetedAnimation>&, std::vector<Color> palette);

private:
    void setup() override;
    std::optional<KIVOValue> target() const override { return m_targeted.toValue(); }

    const KIVOTargetedAnimation& m_targeted;
};
using KIVOSpringAnimationGraphView = KIVOBasicAnimationGraphView;

class KIVODecayAnimationGraphView final : public KIVOGraphView {
public:
    KIVODecayAnimationGraphView(const std::shared_ptr<KIVODecayAnimation>&, std::vector<Color> palette);

private:
    void setup() override;
    std::optional<KIVOValue> target() const override;

    const KIVODecayAnimation& m_decay;
};

} // namespace lumora
