/*
 * Turns the property changes that a block makes into layer animations. animate() puts a Block on
 * top of the nested ones and runs the changes at once; a change that reaches
 * animateChangeIfWanted() looks at the top Block to see whether it animates with that block's
 * options, not at all, or in the default way of a layer without a view. The animations of a block
 * share one Outcome, which counts them down and then calls the completion. The stack and the id
 * counter are plain statics without a lock.
 */
#include "platform/ui/view_animation.h"

#include "platform/base/queue.h"
#include "platform/ui/layers/animation_block.h"
#include "platform/ui/layers/commit.h"
#include "platform/ui/layers/layer_state.h"
#include "platform/ui/view.h"

#include <cmath>

namespace lumora {

namespace {

// Runs a block's completion once the last of its animations has ended.
class Outcome final : public std::enable_shared_from_this<Outcome> {
public:
    explicit Outcome(AnimationCompletion completion)
        : m_completion(std::move(completion))
    {
    }

    // Each call adds one pending end, and the callback it returns must run exactly once. The
    // callback holds the Outcome, so the count outlives the Block that made it.
    AnimationCompletion expectOne()
    {
        ++m_pending;
        return [self = shared_from_this()](bool finished) {
            self->m_allFinished &= finished;
            // The completion is taken out before it is called, so it cannot run twice. A single
            // unfinished animation makes the reported result false.
            if (--self->m_pending == 0 && self->m_completion)
                std::exchange(self->m_completion, nullptr)(self->m_allFinished);
        };
    }

private:
    AnimationCompletion m_completion;
    int m_pending = 0;
    bool m_allFinished = true;
};

// The innermost call of animate() or withoutAnimation(), for as long as its changes run.
struct Block {
    static inline Block* current = nullptr;
    static inline int lastId = 0;

    // Null when nothing is to animate.
    const AnimationOptions* options = nullptr;
    std::shared_ptr<Outcome> outcome;
    const int id = ++lastId;
    // Remembers the enclosing block while taking its place. The destructor puts it back, so blocks
    // have to end in reverse order, as locals do.
    Block* const outer = std::exchange(current, this);

    ~Block() { current = outer; }
};

// A damped spring that is within a thousandth of its rest when the time is up.
std::function<float(float)> springPace(const AnimationOptions& options)
{
    // Damping of exactly 1 would make the frequency 0, and the sine term divides by it.
    const double damping = std::min(options.springDamping, 0.999f);
    // The decay is at least 6.9 because exp(-6.9) is about 0.001. With damping 0.5 it is 7.475,
    // and the frequency is about 12.95.
    const double decay = 6.9 + 2.3 * damping * damping;
    const double frequency = decay / damping * std::sqrt(1 - damping * damping);
    // Chosen so that the curve starts with a slope of velocity times duration, because time runs
    // here from 0 to 1 and not in seconds.
    const double sine = (decay - options.initialSpringVelocity * options.duration) / frequency;
    return [=](float time) {
        const double left = std::exp(-decay * time) * (std::cos(frequency * time) + sine * std::sin(frequency * time));
        return time < 1 ? float(1 - left) : 1.f;
    };
}

QString keyFor(LayerProperty property)
{
    switch (property) {
    case LayerProperty::Position:
        return "position";
    case LayerProperty::Bounds:
        return "bounds";
    case LayerProperty::SublayerTransform:
        return "sublayerTransform";
    case LayerProperty::Opacity:
        return "opacity";
    case LayerProperty::BackgroundColor:
        return "backgroundColor";
    case LayerProperty::CornerRadius:
        return "cornerRadius";
    case LayerProperty::ShadowOpacity:
        return "shadowOpacity";
    default:
        return "transform";
    }
}

void animateInBlock(Layer& layer, LayerProperty property, const Block& block)
{
    LayerAnimator& animator = layer.state().animator;
    const QString key = keyFor(property);
    // An animation heads for the model's value, so one that this block has started already covers the change.
    if (const RunningAnimation* running = animator.find(key); running && running->blockId == block.id)
        return;

    const AnimationOptions& options = *block.options;
    // expectOne() may only be called once an animation is really added. A count raised for a
    // change that is skipped would never come down, and the completion would not run.
    animator.add({.description = {.effect = BasicAnimation{property},
                      .duration = options.duration,
                      .delay = options.delay,
                      .curve = options.curve,
                      .repeatCount = options.repeats ? INFINITY : 1,
                      .autoreverses = options.autoreverses,
                      .completion = block.outcome->expectOne()},
        .key = key,
        .pace = options.springDamping > 0 ? springPace(options) : nullptr,
        .blockId = block.id,
        .blocksTouches = !options.allowsUserInteraction});
}

// A layer that has not been seen yet has nothing to animate from.
bool animatesImplicitly(const Layer& layer, LayerProperty property)
{
    const Layer::State& state = layer.state();
    // unanimatedProperties has one bit for each property, at the position of its enum value.
    return !state.view && !(state.unanimatedProperties & 1u << int(property)) && state.commitWhenAdded < commitCount()
        && state.isOnScreen();
}

} // namespace

void animateChangeIfWanted(Layer& layer, LayerProperty property)
{
    const Block* block = Block::current;
    if (block && !block->options)
        return;
    // A layer without a view ignores the options of the block and falls through to the implicit
    // animation.
    if (block && layer.view()) {
        animateInBlock(layer, property, *block);
    } else if (animatesImplicitly(layer, property)) {
        layer.addAnimation({.effect = BasicAnimation{property}, .curve = TimingCurve::standard()}, keyFor(property));
    }
}

void withoutAnimation(const Task& changes)
{
    // Without options this Block hides an enclosing animate() until the changes have run.
    const Block block;
    changes();
}

void animate(double duration, const Task& changes, AnimationCompletion completion)
{
    animate({.duration = duration}, changes, std::move(completion));
}

void animate(const AnimationOptions& options, const Task& changes, AnimationCompletion completion)
{
    const bool takesTime = options.duration > 0 || options.delay > 0;
    // Without duration and delay the changes apply unanimated, but the Outcome still reports to
    // the completion.
    const Block block{takesTime ? &options : nullptr, std::make_shared<Outcome>(std::move(completion))};
    // The block counts as one pending end itself. With two animations the count reaches 3, and
    // with none it is 1, so the completion waits for the queued task below in either case.
    const AnimationCompletion blockDidRun = block.outcome->expectOne();
    if (changes)
        changes();
    mainQueue().async([blockDidRun] { blockDidRun(true); });
}

} // namespace lumora
