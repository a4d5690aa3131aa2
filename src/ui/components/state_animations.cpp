/*
 * Moves a numbered state along edges, one transition at a time. setState records the wanted state
 * and hands an edge to the subclass's play, whose frames come back through drawFrame and whose end
 * comes back through finish, which goes on to the latest wanted state. The shared transition
 * pointer identifies the current run, so callbacks of a replaced one are recognised and ignored.
 */
#include "ui/components/state_animations.h"

#include "kits/animation/animation_proxy.h"
#include "kits/animation/progress_animation.h"
#include "platform/base/assert.h"

namespace lumora {

struct StateAnimation::Transition {
    Edge edge;
};

void StateAnimation::setState(int state)
{
    // Recorded even while a transition runs. If 2 and then 0 are asked for during a move from 0 to
    // 1, finish goes straight from 1 to 0.
    m_nextState = state;
    if (animationRunning() || state == m_state)
        return;
    m_transition = std::make_shared<Transition>(edge(m_state, state));
    // The state changes at the start, so during a run it already names the target.
    m_state = state;
    play(m_transition->edge, m_transition);
}

void StateAnimation::forceStateWithoutAnimation(int state)
{
    m_nextState = state;
    if (state == m_state)
        return;
    // Disowns a running transition: its next frame finds another pointer and draws nothing.
    m_transition = nullptr;
    const Edge forced = edge(std::exchange(m_state, state), state);
    // Draws just the last frame, which is 0 for an edge played backwards and 1 otherwise.
    forced.draw(forced.inverse ? 0 : 1, forced.inverse);
}

bool StateAnimation::drawFrame(const TransitionPtr& transition, float progress)
{
    if (transition != m_transition)
        return false;
    const Edge& edge = transition->edge;
    // A backward edge runs its block from 1 to 0: a progress of 0.25 draws 0.75.
    edge.draw(edge.inverse ? 1 - progress : progress, edge.inverse);
    return true;
}

void StateAnimation::finish(const TransitionPtr& transition)
{
    if (transition != m_transition)
        return;
    // Cleared before setState, which would otherwise take the ended transition for a running one
    // and start nothing.
    m_transition = nullptr;
    setState(m_nextState);
}

QELAnimationThreeState::QELAnimationThreeState(TransitionBlock zeroOne, TransitionBlock oneTwo, TransitionBlock twoZero)
    : m_blocks{std::move(zeroOne), std::move(oneTwo), std::move(twoZero)}
{
}

StateAnimation::Edge QELAnimationThreeState::edge(int from, int to) const
{
    LUMORA_ASSERT_PARAMETER(to >= 0 && to <= 2);
    const float delays[3][3]
        = {{0, delayZeroOne, delayZeroTwo}, {delayOneZero, 0, delayOneTwo}, {delayTwoZero, delayTwoOne, 0}};
    // Forward means one step round the ring 0, 1, 2, 0. From 2 to 0 plays the third block
    // forwards; from 0 to 2 plays that same block backwards, since a backward edge takes the block
    // that starts at its target.
    const bool inverse = to != (from + 1) % 3;
    return {m_blocks[inverse ? to : from], inverse, delays[from][to]};
}

void QELAnimationThreeState::play(const Edge& edge, const TransitionPtr& transition)
{
    const auto update = [this, transition](HXSAnimation& animation) {
        if (!drawFrame(transition, float(animation.progress())))
            animation.cancel();
    };
    HXSAnimation::after(edge.delay, duration, {}, guarded(this, update),
        guarded(this, [this, transition](bool) { finish(transition); }));
}

QELAnimationTwoState::QELAnimationTwoState(TransitionBlock zeroOne, std::function<void(bool)> onComplete)
    : m_zeroOne(std::move(zeroOne))
    , m_onComplete(std::move(onComplete))
{
}

StateAnimation::Edge QELAnimationTwoState::edge(int, int to) const
{
    LUMORA_ASSERT_PARAMETER(to == 0 || to == 1);
    // With two states the target alone decides the edge, so the start isn't needed.
    return {m_zeroOne, to == 0, to == 0 ? delayOneZero : delayZeroOne};
}

void QELAnimationTwoState::play(const Edge& edge, const TransitionPtr& transition)
{
    TQAnimationProxy::animateWithDuration(waitTime, edge.delay,
        guarded(this, [this, transition](float progress, bool& stop) { stop = !drawFrame(transition, progress); }),
        guarded(this, [this, transition] {
            // finish may already have started the next transition when the completion block runs;
            // the captured one still tells which way the ended one went.
            finish(transition);
            if (m_onComplete)
                m_onComplete(transition->edge.inverse);
        }));
}

} // namespace lumora
