// Drivers that turn a request for a numbered look into a timed transition. A request that arrives during a
// transition waits for its end, and only the last such request counts.
#pragma once

#include "platform/base/object.h"

namespace lumora {

// Draws an edge between two states. Run backwards, the progress falls from 1 to 0 and `inverse` is set.
using TransitionBlock = std::function<void(float progress, bool inverse)>;

class StateAnimation : public Object {
public:
    // The state that is shown, or that a transition is heading for.
    int state() const { return m_state; }
    void setState(int);
    // Drops a waiting request. Unless the state is the present one, stops the transition and draws the end of the edge.
    void forceStateWithoutAnimation(int);
    bool animationRunning() const { return m_transition != nullptr; }

protected:
    struct Edge {
        TransitionBlock draw;
        bool inverse;
        float delay;
    };
    struct Transition;
    using TransitionPtr = std::shared_ptr<Transition>;

    virtual Edge edge(int from, int to) const = 0;
    // Plays the edge, calling drawFrame() at every frame and finish() at the end.
    virtual void play(const Edge&, const TransitionPtr&) = 0;

    // Answers false, without drawing, once the transition has been stopped.
    bool drawFrame(const TransitionPtr&, float progress);
    void finish(const TransitionPtr&);

private:
    int m_state = 0;
    int m_nextState = 0;
    TransitionPtr m_transition;
};

// The states 0, 1 and 2. Each block runs forwards along 0, 1, 2, 0 and backwards against it.
class QELAnimationThreeState final : public StateAnimation {
public:
    QELAnimationThreeState(TransitionBlock zeroOne, TransitionBlock oneTwo, TransitionBlock twoZero);

    float duration = 0.3f;
    float delayZeroOne = 0;
    float delayOneZero = 0;
    float delayOneTwo = 0;
    float delayTwoOne = 0;
    float delayTwoZero = 0;
    float delayZeroTwo = 0;

private:
    Edge edge(int from, int to) const override;
    void play(const Edge&, const TransitionPtr&) override;

    const TransitionBlock m_blocks[3];
};

class QELAnimationTwoState final : public StateAnimation {
public:
    // `onComplete` follows every animated transition, a stopped one too, once a waiting request has begun.
    explicit QELAnimationTwoState(TransitionBlock zeroOne, std::function<void(bool inverse)> onComplete = {});

    // The length of a transition.
    float waitTime = 0.4f;
    float delayZeroOne = 0;
    float delayOneZero = 0;

private:
    Edge edge(int from, int to) const override;
    void play(const Edge&, const TransitionPtr&) override;

    const TransitionBlock m_zeroOne;
    const std::function<void(bool)> m_onComplete;
};

} // namespace lumora
