/*
 * Builds three ways of joining signals out of simpler parts. merge sends its sources as values
 * through flatMap, and combineLatest merges sources whose values carry their index. concat
 * subscribes to one source at a time, and each completion posts the turn for the next.
 */
#include "platform/reactive/operators/combining.h"

#include <algorithm>

namespace lumora::raw {

namespace {

Signal unboxSignal(const Value& value) { return unbox<Signal>(value); }

} // namespace

Signal merge(std::vector<Signal> sources)
{
    return flatMap(unboxSignal).apply([sources = std::move(sources)](const Subscriber& to) {
        for (const Signal& source : sources)
            to.next(box(source));
        // Ends only the outer signal: flatMap still waits for the sources, and an empty list
        // completes at once.
        to.complete();
    });
}

Signal concat(std::vector<Signal> sources)
{
    return [sources = std::move(sources)](const Subscriber& to) {
        // The turns go through a mailbox, so a long row of signals that complete at once does not grow the stack.
        const Subject turns(1);
        // Sent before relay() subscribes; the capacity of 1 keeps it until then.
        turns.send({Event::Kind::Next, box(Unit())});
        relay(turns.signal(), to, {[sources, to, turns, index = size_t(0)](const Value& turn) mutable {
            if (index == sources.size())
                return to.complete();
            relay(sources[index++], to, {.onCompleted = [turns, turn] { turns.send({Event::Kind::Next, turn}); }});
        }});
    };
}

Signal combineLatest(std::vector<Signal> sources)
{
    using Numbered = std::pair<size_t, Value>;
    for (size_t index = 0; index < sources.size(); ++index)
        sources[index] = map([index](const Value& value) { return box(Numbered(index, value)); }).apply(sources[index]);

    return [count = sources.size(), merged = merge(sources)](const Subscriber& to) {
        relay(merged, to, {[to, latest = std::vector<Value>(count)](const Value& numbered) mutable {
            const auto& [index, value] = unbox<Numbered>(numbered);
            latest[index] = value;
            // A null entry is a source that has not sent yet: with two sources, {a, null} is held
            // back until the second sends b.
            if (std::find(latest.begin(), latest.end(), nullptr) == latest.end())
                to.next(box(latest));
        }});
    };
}

} // namespace lumora::raw
