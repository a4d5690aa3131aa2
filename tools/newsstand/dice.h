// Random choices that depend on the seed alone, whatever the machine or the standard library.
#pragma once

#include <QString>

#include <iterator>

namespace lumora::newsstand {

// Draws numbers from a single 64-bit state that every draw moves on, so a result depends on how
// many draws came before it. Adding or removing a draw changes all later ones from the same
// object.
class Dice final {
public:
    Dice(quint32 seed, const QString& topic)
        : m_state(seed)
    {
        for (const QChar character : topic)
            m_state = next() + character.unicode() + (m_state << 32);
    }

    // SplitMix64.
    quint32 next()
    {
        quint64 mixed = m_state += 0x9e3779b97f4a7c15;
        mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9;
        mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111eb;
        return quint32(mixed >> 32);
    }

    // The limit must be above zero, so pick() needs at least one choice and oneIn() a positive
    // count.
    int below(qsizetype limit) { return int(next() % limit); }
    // Dividing by 2 to the 32nd gives a fraction below 1: a draw of 2147483648 between 10 and 20
    // gives 15.
    double between(double low, double high) { return low + (high - low) * (next() / 4294967296.0); }
    bool oneIn(int count) { return below(count) == 0; }

    template<typename Choices>
    auto pick(const Choices& choices)
    {
        return choices[below(std::size(choices))];
    }

private:
    quint64 m_state;
};

} // namespace lumora::newsstand
