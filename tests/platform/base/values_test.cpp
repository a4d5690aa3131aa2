/*
 * Checks the small value types and helpers: text formatting, colours, transforms, assertions and
 * the lifetime of objects. Most cases compare a result with a value worked out by hand. The
 * assertion test reads what was logged, and the object test watches the order in which an object
 * is taken apart.
 */
#include "platform/base/assert.h"
#include "platform/base/color.h"
#include "platform/base/object.h"
#include "platform/base/transform.h"
#include "support/log_capture.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace lumora {

TEST(Format, FillsPlaceholdersByTheArgumentsOwnTypes)
{
    EXPECT_EQ(formatText("%@ har %i sider, 100%%", "Avisen", 12), "Avisen har 12 sider, 100%");
    EXPECT_EQ(formatText("%-4s|%3lu|%02x|%.1f", "ab", 7u, 10, 2.26), "ab  |  7|0a|2.3");
    EXPECT_EQ(formatText("%2$@ %1$@", "a", "b"), "b a");
    // The argument decides how it is printed, so %i shows a string and %s a number. Inserted text
    // is not scanned again, and placeholders without an argument stay as they are.
    EXPECT_EQ(formatText("%i %s %@ %n", "%@", 5), "%@ 5 %@ %n");
}

TEST(Color, ReadsAlphaLast)
{
    // The last pair is the alpha: 0x33 is 51, and 51 / 255 is 0.2.
    EXPECT_EQ(Color::fromHexString("#ff000033"), Color::rgb(1, 0, 0, 0.2f));
    EXPECT_EQ(Color::fromHexString("0F0"), Color::rgb(0, 1, 0));
    for (const char* bad : {"", "#", "12345", "red", "#12345g"})
        EXPECT_FALSE(Color::fromHexString(bad)) << bad;
}

TEST(Transform, AppliesLeftToRightAndInvertsThroughPerspective)
{
    // The left factor applies first: (1, 1) moves to (2, 1) and is then doubled to (4, 2). The
    // other order would give (3, 2).
    EXPECT_EQ((Transform3D::translation(1, 0) * Transform3D::scale(2, 2)).map({1, 1}), (Point{4, 2}));
    EXPECT_NEAR(Transform3D::rotation(std::numbers::pi_v<float> / 2).map({1, 0}).y, 1, 1e-6);

    // m14 and m24 make the divisor depend on the point. At (120, 80) it is 1 + 0.12 + 0.04 = 1.16,
    // so the inverse has to undo a division as well.
    const Transform3D tilted{
        .m11 = 0.8f, .m12 = 0.1f, .m14 = 0.001f, .m21 = -0.2f, .m22 = 1.1f, .m24 = 0.0005f, .m41 = 5, .m42 = -3};
    const Point back = tilted.inverted()->map(tilted.map({120, 80}));
    EXPECT_LT((back - Point{120, 80}).length(), 1e-3);
    EXPECT_FALSE(Transform3D::scale(0, 1).inverted());
}

TEST(Assertion, LogsAndThrows)
{
    const LogCapture log;
    EXPECT_THROW(LUMORA_ASSERT(1 > 2, "No page %i", 4), AssertionFailure);
    EXPECT_TRUE(log.contains("Assertion failed with expression (1 > 2) in values_test.cpp:"));
    EXPECT_TRUE(log.contains("Description: No page 4"));
}

TEST(Object, EndsItsWorkBeforeItsMembersGoAndSilencesGuardedCallbacks)
{
    struct Thing final : Object {
        void setup() override
        {
            // This runs as the object ends: the member must still hold 1, although no new strong
            // reference can be had any more. Were it to run after the destructor's body, it would
            // find 0.
            lifetime().add([this] {
                EXPECT_EQ(*member, 1);
                EXPECT_FALSE(strong(this));
            });
        }
        ~Thing() override { *member = 0; }
        std::unique_ptr<int> member = std::make_unique<int>(1);
    };
    auto thing = make<Thing>();
    const std::function<int(int)> callback = guarded(thing.get(), [](int value) { return value; });
    EXPECT_EQ(callback(3), 3);
    thing.reset();
    // The callback outlives its object. It then skips the function and returns a default value, 0
    // for an int.
    EXPECT_EQ(callback(3), 0);
}

} // namespace lumora
