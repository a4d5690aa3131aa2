/*
 * Reads and writes one value of an object through a pair of functions, converting between the
 * boxed value that they use and the separate floats that animations reckon with. Copies share the
 * functions but have signals of their own. What goes through a copy is also reported by the
 * properties it was copied from, so a subscriber to the first one hears its copies too.
 */
#include "kits/animation/kivo/property.h"

namespace lumora {

namespace {

// A decay rests at five times this a second: a color coasts on down to 0.05, where the default
// would stop it at 5.
float defaultThreshold(KIVOPacking packing)
{
    switch (packing) {
    case KIVOPacking::ColorRGBA:
    case KIVOPacking::ColorHSLA:
        return 0.01f;
    case KIVOPacking::AffineTransform:
    case KIVOPacking::Transform3D:
        return 0.0001f;
    default:
        return 1;
    }
}

} // namespace

struct KIVOProperty::Access {
    Read read;
    Write write;
    KIVOPacking packing;
};

// Owning the source's reports keeps the chain whole after the source property itself is gone.
struct KIVOProperty::Reports {
    explicit Reports(std::shared_ptr<const Reports> source = {})
        : original(std::move(source))
    {
    }

    std::shared_ptr<const Reports> original;
    KIVOPushSubject<KIVOValue> reads;
    KIVOPushSubject<KIVOValue> writes;
};

KIVOProperty::KIVOProperty(Read read, Write write, KIVOPacking packing, std::optional<float> threshold)
    : m_access(std::make_shared<Access>(std::move(read), std::move(write), packing))
    , m_threshold(threshold.value_or(defaultThreshold(packing)))
    , m_reports(std::make_shared<Reports>())
{
}

KIVOProperty::KIVOProperty(const KIVOProperty& other)
    : m_access(other.m_access)
    , m_threshold(other.m_threshold)
    , m_reports(std::make_shared<Reports>(other.m_reports))
{
}

KIVOProperty& KIVOProperty::operator=(const KIVOProperty& other)
{
    m_access = other.m_access;
    m_threshold = other.m_threshold;
    // Earlier subscribers stay with the old reports, and no longer hear this property unless the
    // other one was copied from it.
    m_reports = std::make_shared<Reports>(other.m_reports);
    return *this;
}

KIVOValues KIVOProperty::read(Object& object) const
{
    const KIVOValue value = m_access->read(object);
    for (const Reports* reports = m_reports.get(); reports; reports = reports->original.get())
        reports->reads.sendNext(value);
    return unboxValue(value);
}

void KIVOProperty::write(Object& object, const KIVOValues& values) const
{
    const KIVOValue value = boxValue(values);
    // Written before it is reported, so a subscriber that looks at the object does so after the
    // change.
    m_access->write(object, value);
    for (const Reports* reports = m_reports.get(); reports; reports = reports->original.get())
        reports->writes.sendNext(value);
}

KIVOValues KIVOProperty::unboxValue(const KIVOValue& value) const { return KIVOUtils::fill(m_access->packing, value); }

KIVOValue KIVOProperty::boxValue(const KIVOValues& values) const
{
    return KIVOUtils::create(m_access->packing, values);
}

unsigned KIVOProperty::valueCount() const { return KIVOUtils::valueCount(m_access->packing); }

KIVOPushSignal<KIVOValue> KIVOProperty::readSignal() const { return m_reports->reads.signal(); }

KIVOPushSignal<KIVOValue> KIVOProperty::writeSignal() const { return m_reports->writes.signal(); }

} // namespace lumora
