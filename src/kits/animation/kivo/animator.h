// Keeps running animations by object and key, and ticks them. It knows nothing of values. Main thread only.
#pragma once

#include "kits/animation/kivo/animation.h"
#include "kits/animation/kivo/driver.h"
#include "platform/reactive/notification.h"

#include <QStringList>

#include <vector>

namespace lumora {

class KIVOAnimator;

struct KIVOAnimatorNotice {
    const KIVOAnimator* animator = nullptr;
    KIVOAnimationPtr animation;
    QString name;
    std::weak_ptr<Object> object;
};

// After the start.
inline constexpr Notification<KIVOAnimatorNotice> KIVOAnimatorDidAddAnimationNotification{
    "KIVOAnimatorDidAddAnimationNotification"};
// After the end or the cancellation.
inline constexpr Notification<KIVOAnimatorNotice> KIVOAnimatorDidRemoveAnimationNotification{
    "KIVOAnimatorDidRemoveAnimationNotification"};

// Whatever it calls may add and cancel animations. Its driver runs exactly while there is something to animate.
class KIVOAnimator {
public:
    static KIVOAnimator& shared();

    explicit KIVOAnimator(std::unique_ptr<KIVOAnimatorDriver>);
    KIVOAnimator(const KIVOAnimator&) = delete;

    // Starts the animation, beside any other under that key. An empty key is replaced by a made-up one. The object
    // is not kept alive: once it is gone, the next tick cancels its animations.
    void add(KIVOAnimationPtr, Object&, const QString& key);

    // Of several under one key, these take the oldest.
    KIVOAnimationPtr animationForObject(const Object&, const QString& key) const;
    void cancelAnimationForObject(const Object&, const QString& key);

    std::vector<KIVOAnimationPtr> animations() const;
    std::vector<KIVOAnimationPtr> animationsForObject(const Object&) const;
    QStringList animationKeysForObject(const Object&) const;
    void cancelAnimationsForObject(const Object&);

    // One tick, which is the driver's to call. Animations that are added during it wait for the next.
    void advance(double time);
    const KIVOAnimatorDriver& driver() const { return *m_driver; }

private:
    struct Entry;
    using EntryPtr = std::shared_ptr<Entry>;

    void advanceEntry(Entry&, double time);
    std::vector<EntryPtr> entriesForObject(const Object&) const;
    EntryPtr entryForObject(const Object&, const QString& key) const;
    void remove(Entry&);
    void reportCancelled(const Entry&) const;
    void sweep();
    KIVOAnimatorNotice noticeFor(const Entry&) const;

    const std::unique_ptr<KIVOAnimatorDriver> m_driver;
    // Removed entries are only marked during a tick, so that it needs no copy of the list.
    std::vector<EntryPtr> m_entries;
    size_t m_runningCount = 0;
    bool m_isTicking = false;
};

} // namespace lumora
