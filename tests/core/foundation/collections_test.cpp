// Walks and index arithmetic, the reuse pool and the small stores.
#include "core/foundation/collections.h"
#include "core/foundation/index_storage.h"
#include "core/foundation/keyed_storage.h"
#include "core/foundation/pool_factory.h"
#include "platform/reactive/app_events.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

TEST(Collections, WalksSpreadFromTheStart)
{
    // The walk alternates upwards and downwards and goes on along one side when the other runs
    // out: from 1 of 5 it takes 2, 0, then 3 and 4.
    EXPECT_THAT(indexesGoingBothWays(5, 1), ElementsAre(1, 2, 0, 3, 4));
    EXPECT_THAT(indexesGoingBothWays(4, 3), ElementsAre(3, 2, 1, 0));
    // Here the steps wrap around. From 0 of 4 they reach 1, then 3, and both directions meet at 2,
    // which is visited once. A start past the end wraps too, so 4 of 3 begins at 1.
    EXPECT_THAT(indexesWrappingBothWays(4, 0), ElementsAre(0, 1, 3, 2));
    EXPECT_THAT(indexesWrappingBothWays(3, 4), ElementsAre(1, 2, 0));
    EXPECT_THAT(indexesWrappingBothWays(0, 0), IsEmpty());

    std::vector<std::pair<char, std::size_t>> visits;
    const auto visitUntilE = [&](char letter, std::size_t index) {
        visits.emplace_back(letter, index);
        return letter == 'e' ? Walk::Stop : Walk::Continue;
    };
    // The middle of five is index 2. The visitor records a letter before answering, so e is in the
    // list although it stops the walk, and a is never reached.
    enumerateFromMiddleGoBothWays(std::vector{'a', 'b', 'c', 'd', 'e'}, visitUntilE);
    EXPECT_THAT(visits, ElementsAre(Pair('c', 2), Pair('d', 2), Pair('b', 1), Pair('e', 1)));
}

TEST(Collections, LookupsNeverOverrun)
{
    const std::vector numbers{10, 11, 12, 13, 14};
    const auto isOdd = [](int number) { return number % 2 == 1; };
    // The 12 at index 2 is even and both its neighbours are odd; on such a tie the later index
    // wins.
    EXPECT_EQ(findClosestIndex(numbers, 2, isOdd), 3u);
    // An index past the end is brought back to the last element. 14 is even, so the search moves
    // on to 13.
    EXPECT_EQ(findClosestObject(numbers, 99, isOdd), 13);
    EXPECT_FALSE(findClosestIndex(std::vector<int>(), 0, isOdd));
    EXPECT_EQ(objectAfterObject(numbers, 13), 14);
    EXPECT_FALSE(objectAfterObject(numbers, 14));
    EXPECT_FALSE(objectAfterObject(numbers, 99));
    EXPECT_FALSE(objectBeforeObject(numbers, 10));
    // The third argument is the answer for an index out of range.
    EXPECT_EQ(objectAtIndex(numbers, -1, 7), 7);
    EXPECT_EQ(subarrayToIndex(numbers, 9), numbers);
    EXPECT_FALSE(randomObject(std::vector<int>()));
}

TEST(Collections, RemovalKeepsTheOrder)
{
    EXPECT_THAT(arrayByRemovingEqualObjects(std::vector{3, 1, 3, 2, 1}), ElementsAre(3, 1, 2));
    EXPECT_THAT(arrayByRemovingObjects(QStringList{"a", "b", "a", "c"}, {"a"}), ElementsAre("b", "c"));
    // The comparison ignores order and how often an object occurs, so the second 2 makes no
    // difference.
    EXPECT_TRUE(containsSameObjects(std::vector{1, 2, 2}, {2, 1}));
    EXPECT_FALSE(containsSameObjects(std::vector{1}, {2, 1}));
    EXPECT_THAT(dictionaryByAddingDictionary(std::map<int, int>{{1, 1}, {2, 1}}, {{2, 2}}),
        ElementsAre(Pair(1, 1), Pair(2, 2)));
}

// A page made by the pool keeps the number 0 unless an initialization block sets one, which tells
// it from the returned pages, numbered from 1.
struct Page : Object {
    int number = 0;
};

struct Marker {
    virtual ~Marker() = default;
    int mark = 1;
};

// With Marker as the first base, the Page part normally does not lie at the start of the object.
// Handing back the right pointer therefore needs a proper conversion between the classes.
struct MarkedPage final : Marker, Page {};

class PoolTest : public testing::Test {
protected:
    // Pages go in by rising number, so a lower number means a longer time in the pool.
    void returnPages(int count, const TQPoolFactory::Identifier& identifier = {})
    {
        for (int number = 1; number <= count; ++number) {
            const auto page = make<Page>();
            page->number = number;
            pool.reuse(page, identifier);
        }
    }

    std::vector<int> pooled(const TQPoolFactory::Identifier& identifier = {})
    {
        std::vector<int> numbers;
        for (const auto& page : pool.reusedInstances<Page>(identifier))
            numbers.push_back(page->number);
        return numbers;
    }

    TQPoolFactory pool;
};

TEST_F(PoolTest, LendsThePreferredThenTheOldestThenANewObject)
{
    returnPages(3);
    const auto isLate = [](const std::shared_ptr<Page>& page) { return page->number > 1; };
    for (const int expected : {2, 3})
        EXPECT_EQ(pool.borrowOrCreate<Page>({}, isLate)->number, expected);
    // Page 1 is still there but does not meet the preference, so borrow() gives nothing.
    // borrowOrCreate() treats it as a wish: it falls back to page 1 and then makes a new page,
    // number 0.
    EXPECT_FALSE(pool.borrow<Page>({}, isLate));
    for (const int expected : {1, 0})
        EXPECT_EQ(pool.borrowOrCreate<Page>({}, isLate)->number, expected);
}

TEST_F(PoolTest, KeysAreTheExactClassAndTheIdentifier)
{
    const auto marked = make<MarkedPage>();
    // The object is handed in as a Page but filed under its real class, so a request for Page does
    // not find it. The next line shows that an empty identifier differs from having none.
    pool.reuse<Page>(marked);
    returnPages(1, "");
    EXPECT_FALSE(pool.borrow<Page>());
    EXPECT_EQ(pool.borrow<MarkedPage>(), marked);
    EXPECT_TRUE(pool.borrow<Page>(""));
}

TEST_F(PoolTest, LimitsAndMemoryWarningsDropTheOldest)
{
    returnPages(5);
    returnPages(2, "kept");
    pool.setCanRemoveOnMemoryWarning<Page>(false, "kept");
    // The warning costs the unnamed pool its two oldest pages of five, while the kept one is
    // exempt.
    kMemoryWarningNotification.post();
    EXPECT_THAT(pooled(), ElementsAre(3, 4, 5));
    EXPECT_THAT(pooled("kept"), ElementsAre(1, 2));

    pool.setConstraint<Page>({}, 2);
    // At the limit the returned page is refused; it does not push out an older one.
    EXPECT_FALSE(pool.reuse(make<Page>()));
    EXPECT_THAT(pooled(), ElementsAre(4, 5));
}

TEST_F(PoolTest, EmptyingOneClassKeepsItsSettings)
{
    int made = 0;
    pool.setInitializationBlock<Page>({}, [&] {
        const auto page = make<Page>();
        page->number = ++made;
        return page;
    });
    pool.setConstraint<Page>({}, 2);
    // Three pages are made although the limit lets two stay, so made stands at 3. After the
    // emptying below, number 4 proves that the block survived.
    pool.populate<Page>({}, 3);
    EXPECT_THAT(pooled(), ElementsAre(1, 2));

    pool.emptyAndClearAllForClass<Page>();
    EXPECT_EQ(pool.borrowOrCreate<Page>()->number, 4);
    // Emptying by identifier drops the block too, so the next page is a plain one with number 0.
    pool.emptyAndClearAllForIdentifier({});
    EXPECT_EQ(pool.borrowOrCreate<Page>()->number, 0);
}

TEST(IndexStorage, CountsEmptiedIndexesAndPassesTheirPositions)
{
    TQMutableIndexStorage<int> storage;
    EXPECT_FALSE(storage.objectForIndex(9, "view"));
    storage.setObject(10, 0, "view");
    storage.setObject(11, 1, "view");
    storage.setObject(17, 7, "view");
    storage.removeObjectForIndex(1, "view");

    EXPECT_EQ(storage.count(), 3u);
    EXPECT_THAT(storage.arrayOfObjectsAtSubKey("view"), ElementsAre(10, 17));
    // The object at index 7 is third in line: the emptied index 1 still counts and takes position
    // 1.
    EXPECT_EQ(storage.firstObjectAtSubkey("view", [](int, unsigned, unsigned position) { return position == 2; }), 17);
}

TEST(KeyedStorage, AKeyGoesWithItsLastObject)
{
    HXMutableKeyedStorage<int> storage;
    storage.setObject(1, "key", "a");
    storage.setObject(2, "key", "b");
    storage.removeObjectForKey("key", "a");
    storage.removeObjectForKey("other", "a");
    EXPECT_THAT(storage.allKeys(), ElementsAre("key"));
    // Storing no value removes the object. It was the last one under this key, so the key goes
    // too.
    storage.setObject(std::nullopt, "key", "b");
    EXPECT_FALSE(storage.dictionaryForKey("key"));
}

TEST(ValueTracker, CallsBackAtEveryChangeThatMeetsTheCondition)
{
    std::vector<qint64> calls;
    const auto record = [&](qint64 value) { calls.push_back(value); };
    for (int step = 0; step < 2; ++step)
        HXValueTracker::incrementForKey("counter", record);
    for (int step = 0; step < 3; ++step)
        HXValueTracker::decrementForKey("counter", record);
    // The counter runs 1, 2, 1, 0, -1. The decrement to 1 is not reported: with no condition
    // given, decrements call back at 0 and below.
    EXPECT_THAT(calls, ElementsAre(1, 2, 0, -1));
    EXPECT_EQ(HXValueTracker::currentValueForKey("counter"), -1);
}

} // namespace
} // namespace lumora
