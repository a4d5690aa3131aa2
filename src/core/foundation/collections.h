// Index arithmetic that cannot overrun, walks that spread from an index, and other small operations on sequences
// (std::vector, QList), sets and maps.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace lumora {

// What the visitor of a walk answers.
enum class Walk { Continue, Stop };

// start, start + 1, start - 1, start + 2, ... leaving out what lies beyond either end.
std::vector<std::size_t> indexesGoingBothWays(std::size_t count, std::size_t start);
// The same order taken modulo the count, so that the walk goes on from the other end.
std::vector<std::size_t> indexesWrappingBothWays(std::size_t count, std::size_t start);
// Nothing when the count is 0.
std::optional<std::size_t> randomIndex(std::size_t count);

template<class List>
using ElementOf = typename List::value_type;

template<class List>
std::optional<ElementOf<List>> randomObject(const List& list)
{
    const auto index = randomIndex(list.size());
    return index ? std::optional(list[*index]) : std::nullopt;
}

template<class List>
std::optional<std::size_t> indexOfObject(const List& list, const ElementOf<List>& object)
{
    const auto found = std::find(list.begin(), list.end(), object);
    return found == list.end() ? std::nullopt : std::optional<std::size_t>(found - list.begin());
}

template<class List>
std::optional<ElementOf<List>> objectOnDistanceFromIndex(
    const List& list, std::ptrdiff_t distance, std::optional<std::size_t> index)
{
    if (!index)
        return std::nullopt;
    const auto target = static_cast<std::ptrdiff_t>(*index) + distance;
    return target >= 0 && target < std::ssize(list) ? std::optional(list[target]) : std::nullopt;
}

template<class List>
auto objectOnDistanceFromObject(const List& list, std::ptrdiff_t distance, const ElementOf<List>& object)
{
    return objectOnDistanceFromIndex(list, distance, indexOfObject(list, object));
}

template<class List>
auto objectAfterObject(const List& list, const ElementOf<List>& object)
{
    return objectOnDistanceFromObject(list, 1, object);
}

template<class List>
auto objectBeforeObject(const List& list, const ElementOf<List>& object)
{
    return objectOnDistanceFromObject(list, -1, object);
}

template<class List>
ElementOf<List> objectAtIndex(const List& list, std::ptrdiff_t index, ElementOf<List> valueIfOutOfScope)
{
    return objectOnDistanceFromIndex(list, index, 0).value_or(std::move(valueIfOutOfScope));
}

template<class List>
List subarrayToIndex(const List& list, std::size_t index)
{
    return List(list.begin(), list.begin() + std::min<std::size_t>(index, list.size()));
}

template<class List>
List subarrayFromIndex(const List& list, std::size_t index)
{
    return List(list.begin() + std::min<std::size_t>(index, list.size()), list.end());
}

template<class List>
List arrayByRemovingObjectAtIndex(List list, std::size_t index)
{
    if (index < static_cast<std::size_t>(list.size()))
        list.erase(list.begin() + index);
    return list;
}

template<class List>
List arrayByRemovingObjects(List list, const List& unwanted)
{
    const auto isUnwanted = [&](const auto& object) { return indexOfObject(unwanted, object).has_value(); };
    list.erase(std::remove_if(list.begin(), list.end(), isUnwanted), list.end());
    return list;
}

template<class List>
List arrayByRemovingObject(List list, const ElementOf<List>& unwanted)
{
    return arrayByRemovingObjects(std::move(list), List{unwanted});
}

// Keeps the first of each group of equal objects.
template<class List>
List arrayByRemovingEqualObjects(const List& list)
{
    List result;
    for (const auto& object : list) {
        if (!indexOfObject(result, object))
            result.push_back(object);
    }
    return result;
}

template<class List>
void removeEqualObjects(List& list)
{
    list = arrayByRemovingEqualObjects(list);
}

// Removes the front half, rounded down, of a sequence or a standard set.
template<class Collection>
void removeHalfOfAllObjects(Collection& collection)
{
    collection.erase(collection.begin(), std::next(collection.begin(), collection.size() / 2));
}

// Order and repetitions do not matter.
template<class List>
bool containsSameObjects(const List& first, const List& second)
{
    return arrayByRemovingObjects(first, second).empty() && arrayByRemovingObjects(second, first).empty();
}

template<class Create>
auto arrayWithNumberOfObjects(std::size_t count, Create create)
{
    std::vector<std::invoke_result_t<Create, std::size_t>> result;
    result.reserve(count);
    for (std::size_t index = 0; index < count; ++index)
        result.push_back(create(index));
    return result;
}

template<class List, class Test>
List objectsPassingTest(const List& list, Test test)
{
    List result;
    std::copy_if(list.begin(), list.end(), std::back_inserter(result), test);
    return result;
}

template<class Collection, class Test>
std::optional<ElementOf<Collection>> firstObjectPassingTest(const Collection& collection, Test test)
{
    const auto found = std::find_if(collection.begin(), collection.end(), test);
    return found == collection.end() ? std::nullopt : std::optional(*found);
}

// `map(object, add)` may call `add` any number of times.
template<class Mapped, class List, class Map>
std::vector<Mapped> mapMultipleValues(const List& list, Map map)
{
    std::vector<Mapped> result;
    const std::function<void(Mapped)> add = [&](Mapped value) { result.push_back(std::move(value)); };
    for (const auto& object : list)
        map(object, add);
    return result;
}

// On equal keys the added value wins.
template<class Map>
Map dictionaryByAddingDictionary(const Map& map, Map added)
{
    added.insert(map.begin(), map.end());
    return added;
}

// The visitors of the three walks take the object and its index, and answer with a Walk.
template<class List, class Visit>
void enumerateFromIndexNoWrapAround(const List& list, std::size_t start, Visit visit)
{
    for (const std::size_t index : indexesGoingBothWays(list.size(), start)) {
        if (visit(list[index], index) == Walk::Stop)
            return;
    }
}

template<class List, class Visit>
void enumerateFromIndexWrapAround(const List& list, std::size_t start, Visit visit)
{
    for (const std::size_t index : indexesWrappingBothWays(list.size(), start)) {
        if (visit(list[index], index) == Walk::Stop)
            return;
    }
}

// Equal objects are visited once, and the index is the object's place among those not yet visited.
template<class List, class Visit>
void enumerateFromMiddleGoBothWays(List remaining, Visit visit)
{
    while (!remaining.empty()) {
        const std::size_t middle = remaining.size() / 2;
        const auto object = remaining[middle];
        remaining = arrayByRemovingObject(std::move(remaining), object);
        if (visit(object, middle) == Walk::Stop)
            return;
    }
}

// At equal distance the higher index wins. A start beyond the end counts as the last index.
template<class List, class Test>
std::optional<std::size_t> findClosestIndex(const List& list, std::size_t start, Test test)
{
    const std::size_t count = list.size();
    for (const std::size_t index : indexesGoingBothWays(count, std::min(start, count - 1))) {
        if (test(list[index]))
            return index;
    }
    return std::nullopt;
}

template<class List, class Test>
std::optional<ElementOf<List>> findClosestObject(const List& list, std::size_t start, Test test)
{
    return objectOnDistanceFromIndex(list, 0, findClosestIndex(list, start, test));
}

} // namespace lumora
