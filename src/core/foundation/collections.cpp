/*
 * Works out the index orders that the header's walks follow, and picks random indexes.
 */
#include "core/foundation/collections.h"

#include <QRandomGenerator>

namespace lumora {

std::vector<std::size_t> indexesGoingBothWays(std::size_t count, std::size_t start)
{
    std::vector<std::size_t> indexes;
    for (std::size_t step = 0; start < count && step < count; ++step) {
        if (start + step < count)
            indexes.push_back(start + step);
        // Compared before subtracting, because the unsigned difference would wrap below zero. Step
        // 0 is left out, as the start is already in the list.
        if (step > 0 && step <= start)
            indexes.push_back(start - step);
    }
    return indexes;
}

std::vector<std::size_t> indexesWrappingBothWays(std::size_t count, std::size_t start)
{
    std::vector<std::size_t> indexes;
    for (std::size_t step = 0, index = start; step < count; ++step) {
        // Odd steps move forward and even ones back, written as count - step to stay clear of
        // negative numbers. Count 5 and start 1 give 1, 2, 0, 3, 4.
        index = (index % count + (step % 2 == 1 ? step : count - step)) % count;
        indexes.push_back(index);
    }
    return indexes;
}

std::optional<std::size_t> randomIndex(std::size_t count)
{
    if (count == 0)
        return std::nullopt;
    return QRandomGenerator::global()->bounded(quint64(count));
}

} // namespace lumora
