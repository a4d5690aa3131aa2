/*
 * Keeps the running animations in one list, in the order of their adding, and walks it on each
 * tick of the driver. An entry leaves in steps: it is marked, the list is swept, and the animation
 * is told, though during a tick the sweep waits until the walk is over. Callbacks may come back in
 * here to add or cancel, so an entry is marked before its animation hears of the removal. The
 * running count leaves out marked entries, and so tells when a sweep is needed.
 */
#include "kits/animation/kivo/animator.h"

#include "platform/base/assert.h"
#include "platform/base/never_destroyed.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace lumora {

namespace {

struct SharedAnimator {
    KIVOAnimator animator{std::make_unique<KIVOAnimatorDisplayLinkDriver>()};
};

// The counter is shared by all objects, so two animations added without a key get different ones,
// such as generic_key_1 and generic_key_2, and can be found separately.
QString generateFallbackKey()
{
    static int counter = 0;
    return formatText("generic_key_%i", ++counter);
}

} // namespace

struct KIVOAnimator::Entry {
    // The address makes searches cheap; the weak pointer tells the object from a later one at the same address.
    const Object* address;
    std::weak_ptr<Object> object;
    QString name;
    KIVOAnimationPtr animation;
    KIVOAnimationState state;
    // A marked entry stays in the list until the sweep, so searches and ticks have to skip it.
    bool isRemoved = false;

    bool runsFor(const Object& target) const { return address == &target && !isRemoved && !object.expired(); }
};

KIVOAnimator& KIVOAnimator::shared() { return neverDestroyed<SharedAnimator>().animator; }

KIVOAnimator::KIVOAnimator(std::unique_ptr<KIVOAnimatorDriver> driver)
    : m_driver(std::move(driver))
{
    m_driver->setAdvance([this](double time) { advance(time); });
}

void KIVOAnimator::add(KIVOAnimationPtr animation, Object& object, const QString& key)
{
    LUMORA_ASSERT_PARAMETER(animation != nullptr);
    // An object that no shared pointer owns yet gives an empty weak pointer. Lookups then miss its
    // entry, and the next tick cancels it.
    const auto entry = std::make_shared<Entry>(
        Entry{&object, object.weak_from_this(), key.isEmpty() ? generateFallbackKey() : key, std::move(animation), {}});
    // Listed and counted before the start, so that a start handler can already find or cancel the
    // animation.
    m_entries.push_back(entry);
    ++m_runningCount;
    entry->animation->animationStartForObject(object);
    KIVOAnimatorDidAddAnimationNotification.post(noticeFor(*entry));
    // The start or the notice may have cancelled the animation again, so the count decides. This
    // comes last because a synchronized driver runs its whole loop inside this call.
    m_driver->setPaused(m_runningCount == 0);
}

KIVOAnimationPtr KIVOAnimator::animationForObject(const Object& object, const QString& key) const
{
    const EntryPtr entry = entryForObject(object, key);
    return entry ? entry->animation : nullptr;
}

void KIVOAnimator::cancelAnimationForObject(const Object& object, const QString& key)
{
    if (const EntryPtr entry = entryForObject(object, key)) {
        // The local pointer keeps the entry alive after the sweep. Reporting last means that a
        // callback which adds a new animation under this key does not meet the old one.
        remove(*entry);
        sweep();
        reportCancelled(*entry);
    }
}

std::vector<KIVOAnimationPtr> KIVOAnimator::animations() const
{
    std::vector<KIVOAnimationPtr> animations;
    for (const EntryPtr& entry : m_entries) {
        if (!entry->isRemoved)
            animations.push_back(entry->animation);
    }
    return animations;
}

std::vector<KIVOAnimationPtr> KIVOAnimator::animationsForObject(const Object& object) const
{
    std::vector<KIVOAnimationPtr> animations;
    for (const EntryPtr& entry : entriesForObject(object))
        animations.push_back(entry->animation);
    return animations;
}

QStringList KIVOAnimator::animationKeysForObject(const Object& object) const
{
    QStringList keys;
    for (const EntryPtr& entry : entriesForObject(object))
        keys.append(entry->name);
    return keys;
}

void KIVOAnimator::cancelAnimationsForObject(const Object& object)
{
    const std::vector<EntryPtr> entries = entriesForObject(object);
    // All are marked before the first is told, so a callback that cancels the same object's
    // animations again cannot have one of these reported twice.
    for (const EntryPtr& entry : entries)
        remove(*entry);
    sweep();
    for (const EntryPtr& entry : entries)
        reportCancelled(*entry);
}

void KIVOAnimator::advance(double time)
{
    {
        const QScopedValueRollback ticking(m_isTicking, true);
        // Additions during the tick land beyond the fixed count. The walk goes by index because
        // such an addition may reallocate the list, and no index shifts because nothing is swept
        // while ticking.
        for (size_t i = 0, count = m_entries.size(); i < count; ++i) {
            if (Entry& entry = *m_entries[i]; !entry.isRemoved)
                advanceEntry(entry, time);
        }
    }
    sweep();
}

void KIVOAnimator::advanceEntry(Entry& entry, double time)
{
    KIVOAnimationState& state = entry.state;
    // An added time of 0 means not ticked yet. Ticks at 10, 10.5 and 11 give deltas of 0, 0.5 and
    // 0.5, with added staying at 10.
    state = state.added == 0 ? KIVOAnimationState{time, time, 0}
                             : KIVOAnimationState{state.added, time, time - state.now};

    // This also keeps the object alive through the callbacks below, even if one of them drops its
    // last other owner.
    const std::shared_ptr<Object> object = entry.object.lock();
    if (!object) {
        remove(entry);
        reportCancelled(entry);
        return;
    }
    entry.animation->animationAdvance(state, *object);
    // The write may have cancelled the animation that made it.
    if (entry.isRemoved || !entry.animation->animationIsDoneForObject(*object))
        return;
    // Marked before the end is announced, so an end handler that cancels the key cannot make this
    // animation hear a cancellation as well.
    remove(entry);
    entry.animation->animationEndForObject(*object);
    KIVOAnimatorDidRemoveAnimationNotification.post(noticeFor(entry));
}

std::vector<KIVOAnimator::EntryPtr> KIVOAnimator::entriesForObject(const Object& object) const
{
    std::vector<EntryPtr> entries;
    std::copy_if(m_entries.begin(), m_entries.end(), std::back_inserter(entries),
        [&](const EntryPtr& entry) { return entry->runsFor(object); });
    return entries;
}

KIVOAnimator::EntryPtr KIVOAnimator::entryForObject(const Object& object, const QString& key) const
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
        [&](const EntryPtr& entry) { return entry->runsFor(object) && entry->name == key; });
    return found == m_entries.end() ? nullptr : *found;
}

// May be called only once for an entry, or the count would drop twice. Callers make sure by
// passing only entries that are not marked yet.
void KIVOAnimator::remove(Entry& entry)
{
    entry.isRemoved = true;
    --m_runningCount;
}

void KIVOAnimator::reportCancelled(const Entry& entry) const
{
    entry.animation->animationCancelled();
    KIVOAnimatorDidRemoveAnimationNotification.post(noticeFor(entry));
}

void KIVOAnimator::sweep()
{
    // Equal numbers mean that no entry is marked, so there is nothing to sweep.
    if (m_isTicking || m_runningCount == m_entries.size())
        return;
    // They are released only once the list is whole again, since what their closures own may call back on its way out.
    std::vector<EntryPtr> removed;
    for (EntryPtr& entry : m_entries) {
        if (entry->isRemoved)
            removed.push_back(std::move(entry));
    }
    // Moving an entry out left a null behind. Erasing those keeps the order of the rest, on which
    // finding the oldest under a key depends.
    std::erase(m_entries, nullptr);
    // An animation added by an end handler during the tick is in the list by now, so the driver
    // runs on without a stop.
    if (m_entries.empty())
        m_driver->setPaused(true);
}

KIVOAnimatorNotice KIVOAnimator::noticeFor(const Entry& entry) const
{
    return {this, entry.animation, entry.name, entry.object};
}

} // namespace lumora
