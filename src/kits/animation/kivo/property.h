// Describes one animatable property of some kind of object, so that one animation serves every kind of value.
//
//     KIVOProperty::of<ProgressView>(&ProgressView::progress, &ProgressView::setProgress, 0.01f)
#pragma once

#include "kits/animation/kivo/push_signal.h"
#include "kits/animation/kivo/value.h"
#include "platform/base/object.h"

namespace lumora {

// A cheap value. Reads and writes through a copy are reported by the copy and by what it was copied from.
class KIVOProperty {
public:
    using Read = std::function<KIVOValue(Object&)>;
    using Write = std::function<void(Object&, const KIVOValue&)>;

    // Without a threshold: 1 for numbers and geometry, 0.01 for colours, 0.0001 for transforms.
    KIVOProperty(Read, Write, KIVOPacking, std::optional<float> threshold = {});
    KIVOProperty(const KIVOProperty&);
    KIVOProperty& operator=(const KIVOProperty&);

    // From a getter and a setter of `Target`: member functions, or functions that take the target first.
    template<typename Target, typename Getter, typename Setter>
    static KIVOProperty of(
        Getter get, Setter set, std::optional<float> threshold = {}, std::optional<KIVOPacking> packing = {})
    {
        using T = std::decay_t<std::invoke_result_t<Getter, Target&>>;
        return {[get](Object& object) { return KIVOValue(std::invoke(get, dynamic_cast<Target&>(object))); },
            [set](Object& object, const KIVOValue& value) {
                std::invoke(set, dynamic_cast<Target&>(object), value.as<T>());
            },
            packing.value_or(KIVOUtils::defaultPacking(T{})), threshold};
    }

    KIVOValues read(Object&) const;
    void write(Object&, const KIVOValues&) const;

    // A value of another kind than the property's is a programming error.
    KIVOValues unboxValue(const KIVOValue&) const;
    KIVOValue boxValue(const KIVOValues&) const;
    unsigned valueCount() const;

    // Below this change, in its own units, the property counts as at rest.
    float threshold() const { return m_threshold; }
    void setThreshold(float threshold) { m_threshold = threshold; }

    // Each sends after the fact.
    KIVOPushSignal<KIVOValue> readSignal() const;
    KIVOPushSignal<KIVOValue> writeSignal() const;

private:
    struct Access;
    struct Reports;

    std::shared_ptr<const Access> m_access;
    float m_threshold;
    std::shared_ptr<const Reports> m_reports;
};

} // namespace lumora
