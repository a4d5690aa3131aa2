/*
 * Keeps named counters in one storage that all HXValueTracker calls share. Incrementing and
 * decrementing go through changeValueForKey, which reads the value, has it changed and stores the
 * result.
 */
#include "core/foundation/keyed_storage.h"

#include "platform/base/never_destroyed.h"

namespace lumora {

namespace {

constexpr const char* kValueSubKey = "value";

struct Counters {
    HXMutableKeyedStorage<qint64> values;
};

} // namespace

qint64 HXValueTracker::currentValueForKey(const QString& key)
{
    return neverDestroyed<Counters>().values.objectForKey(key, kValueSubKey).value_or(0);
}

void HXValueTracker::changeValueForKey(const QString& key, const std::function<qint64(qint64)>& change)
{
    // The result is stored last, so it overwrites whatever a callback stored under the same key.
    neverDestroyed<Counters>().values.setObject(change(currentValueForKey(key)), key, kValueSubKey);
}

void HXValueTracker::incrementForKey(const QString& key, const std::function<void(qint64)>& onAboveZero)
{
    changeValueForKey(key, [&](qint64 value) {
        if (++value > 0)
            onAboveZero(value);
        return value;
    });
}

void HXValueTracker::decrementForKey(const QString& key, const std::function<void(qint64)>& onZeroOrBelow)
{
    changeValueForKey(key, [&](qint64 value) {
        // From 1 this reports 0; an unused key starts at 0 and reports -1.
        if (--value <= 0)
            onZeroOrBelow(value);
        return value;
    });
}

} // namespace lumora
