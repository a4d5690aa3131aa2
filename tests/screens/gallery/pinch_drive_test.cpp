/*
 * Feeds one pinch to a PinchDrive at four report rates and checks that the value in the bouncer
 * ends up the same.
 */
#include "screens/gallery/pinch_drive.h"

#include "kits/animation/value_bouncer.h"
#include "platform/base/clock.h"

#include <gtest/gtest.h>

namespace lumora {

TEST(PinchDrive, MovesTheValueAlikeAtEveryRateOfReportsAndSixTimesAsFarFromOpen)
{
    ManualClock clock;
    for (const int reportsPerSecond : {10, 60, 125, 1000}) {
        // With 0.2 as the factor, a scale of 3 from 0 adds 2 * 0.2 = 0.4. From 1 the way counts
        // six times: -0.5 * 0.2 * 6 = -0.6, which leaves 0.4.
        for (const auto& [from, endScale, to] : {std::tuple{0.f, 3.f, 0.4f}, {1, 0.5f, 0.4f}}) {
            const auto bouncer = make<TQValueBouncer>();
            bouncer->overrideCurrentValue(from);
            PinchDrive drive(0.2f);
            drive.start(*bouncer, 1);
            for (int report = 1; report <= reportsPerSecond; ++report) {
                clock.advance(1.0 / reportsPerSecond);
                drive.push(*bouncer, std::lerp(1.f, endScale, float(report) / float(reportsPerSecond)));
            }
            EXPECT_NEAR(bouncer->currentValue, to, 0.005f) << reportsPerSecond;
        }
    }
}

} // namespace lumora
