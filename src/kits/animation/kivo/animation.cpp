/*
 * Carries out the start of a property animation and announces changes to its settings. The from
 * value is settled first, then the subclass completes itself, and only then is the start sent.
 */
#include "kits/animation/kivo/animation.h"

namespace lumora {

void KIVOPropertyAnimation::setProperty(const KIVOProperty& property)
{
    m_property = property;
    m_propertyChanged.sendNext(property);
}

void KIVOPropertyAnimation::setFromValue(const KIVOValue& value)
{
    m_fromValue = value;
    m_fromValueChanged.sendNext(value);
}

void KIVOPropertyAnimation::animationStartForObject(Object& object)
{
    // Read before the from value overwrites it. An object at 5 with a from value of 0 and no to
    // value jumps to 0 and then heads back to 5.
    const KIVOValue current = m_property.boxValue(m_property.read(object));
    if (m_fromValue)
        m_property.write(object, m_property.unboxValue(*m_fromValue));
    else
        setFromValue(current);
    willStart(current);
    m_started.sendNext();
}

void KIVOTargetedAnimation::setToValue(const KIVOValue& value)
{
    m_toValue = value;
    m_toValueChanged.sendNext(value);
}

void KIVOTargetedAnimation::willStart(const KIVOValue& current)
{
    if (!m_toValue)
        setToValue(current);
}

} // namespace lumora
