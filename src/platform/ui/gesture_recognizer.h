// Watches the touches in a view and its subviews for one gesture. The window's arbiter decides between rivals.
#pragma once

#include "platform/base/object.h"
#include "platform/reactive/signal.h"
#include "platform/ui/touch.h"

namespace lumora {

class GestureRecognizer;
using GestureRecognizerPtr = std::shared_ptr<GestureRecognizer>;

// A discrete gesture goes from Possible straight to Ended.
enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;

    virtual bool gestureShouldBegin(GestureRecognizer&) { return true; }
    virtual bool gestureShouldReceiveTouch(GestureRecognizer&, const Touch&) { return true; }
    // A yes from either side is enough.
    virtual bool gestureShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer& /* other */)
    {
        return false;
    }
};

class GestureRecognizer : public Object {
public:
    GestureRecognizer();
    ~GestureRecognizer() override;

    // Sends at every change of state() but a failure, and at every move while the gesture lasts.
    Signal<Unit> actions() const;
    // Short for subscribing to actions() for the owner's lifetime.
    void addAction(Lifetime& owner, Task action);

    GestureState state() const;
    View* view() const;
    // View calls this as it takes the recognizer or lets it go.
    void didMoveToView(View*);
    void setDelegate(std::weak_ptr<GestureRecognizerDelegate>);

    // Turning it off cancels a gesture under way.
    bool isEnabled() const;
    void setEnabled(bool);
    void setCancelsTouchesInView(bool);
    // Both keep that news from the touched view for as long as the gesture is undecided. Off unless set.
    void setDelaysTouchesBegan(bool);
    void setDelaysTouchesEnded(bool);
    // One that is attached to no view, or has none of the touches, is not waited for.
    void requireToFail(const GestureRecognizerPtr& other);

    int numberOfTouches() const;
    // The middle of the touches. Null stands for the screen.
    virtual Point locationInView(const View*) const;

protected:
    // A subclass follows the touches and sets its state.
    void setState(GestureState);
    void ignoreTouch(const TouchPtr&);
    // Those that it follows. One that lifts is among them until the actions have been sent.
    const Touches& touches() const;
    // Otherwise it fails if it is still undecided when its last finger lifts.
    void setWaitsForMoreTouches(bool);
    virtual void touchesBegan(const Touches&) {}
    virtual void touchesMoved(const Touches&) {}
    virtual void touchesEnded(const Touches&) {}
    virtual void touchesCancelled(const Touches&);
    // Before the state returns to Possible.
    virtual void reset() {}
    virtual bool canPrevent(const GestureRecognizer&) const { return true; }
    virtual bool canBePreventedBy(const GestureRecognizer&) const { return true; }

private:
    friend class GestureArbiter;

    struct Tracking;
    const std::unique_ptr<Tracking> m_tracking;
};

} // namespace lumora
