/*
 * Drives the image view against a local newsstand whose faults decide how each thumbnail request
 * ends. The flow starts with setImageSource; the tests then poll the downloading, downloadError
 * and downloadedImage values of the view, and compare the newsstand's request count to tell a new
 * load from a reused one. Faults must be added before the load they should hit.
 */
#include "core/model/publication.h"
#include "core/services/set_up_services.h"
#include "fixtures/newsstand_fixture.h"
#include "platform/base/device.h"
#include "platform/reactive/app_events.h"
#include "platform/ui/controls/button.h"
#include "support/log_capture.h"
#include "support/ui/ui_driver.h"
#include "ui/components/remote_image_view.h"

namespace lumora {

namespace {

class RemoteImageViewTest : public NewsstandTest {
protected:
    // Runs after the members below are built, so the view is already in its window when the
    // services are set up; no load starts before show().
    RemoteImageViewTest() { setUpServices(); }

    // The index must lie within the publication's issues. Calling it again with the same index
    // asks for the same picture, which must not cause another request.
    void show(int issueIndex)
    {
        const IssueSummaryPtr issue = publication->issues[issueIndex];
        view->setImageSource(
            issue->cover, {issue->publicationId, issue->issueId}, ContentMode::ScaleAspectFill, {60, 80});
    }

    const LogCapture log;
    const PublicationPtr publication
        = dataObjectFromJsonData<QELPublication>(QJsonDocument(newsstand.publication(sample::daily)).toJson()).value();
    const std::shared_ptr<QELImageView> view = make<QELImageView>(Rect{0, 0, 60, 80});
    const WindowPtr window = showInWindow(view);
    UiDriver ui;
};

} // namespace

// Cells that ask for aspect fill mean the arriving picture: the framed box must still fill the view, not spill over.
TEST(RemoteImageView, KeepsItsFallbackBoxWithinItselfWhateverModeIsAskedFor)
{
    ManualClock clock;
    UiDriver ui{clock};
    const ViewPtr root = make<View>(Rect{0, 0, 320, 240});
    root->setBackgroundColor(Color::white());
    const WindowPtr window = showInWindow(root);
    const auto view = root->add<QELImageView>(Rect{100, 100, 60, 80});
    view->setContentMode(ContentMode::ScaleAspectFill);
    ui.wait(0.1);

    EXPECT_EQ(view->contentMode(), ContentMode::ScaleToFill);
    // Five points left of the view, whose left edge is at 100, the root's white must be untouched.
    EXPECT_EQ(ui.colorAt({95, 140}), QColor(Qt::white));
    const int inside = ui.colorAt({130, 140}).red();
    // 0.957 * 255 is about 244, read at the middle of the view: 100 + 60 / 2 and 100 + 80 / 2.
    EXPECT_NEAR(inside, 0.957 * 255, 2);
    // The border lies on the edge of the box.
    EXPECT_LT(ui.colorAt({100.5f, 140}).red(), inside - 10);
    EXPECT_LT(ui.colorAt({159.5f, 140}).red(), inside - 10);
}

TEST_F(RemoteImageViewTest, AnUndecodablePictureOffersAReloadThatThenGoesAway)
{
    // With times = 1 only the first request gets garbage, so the reload can succeed.
    newsstand.addFault({.pattern = "/thumbnails/", .kind = NewsstandFault::Kind::Garbage, .times = 1});
    show(0);
    ASSERT_TRUE(ui.waitFor([&] { return view->downloadError.get(); }));

    ui.tap(*view->refreshButton());
    EXPECT_TRUE(view->refreshButton()->isHidden());
    ASSERT_TRUE(ui.waitFor([&] { return view->downloadedImage.get(); }));
    EXPECT_FALSE(view->downloadError.get());

    // The same picture is already there, so the count stays at 2: the garbage reply and the
    // reload.
    show(0);
    EXPECT_FALSE(view->downloading.get());
    EXPECT_EQ(newsstand.requestCount("/thumbnails/"), 2);
}

TEST_F(RemoteImageViewTest, AGrownWindowSharpensThePictureAndAFailureKeepsIt)
{
    const auto resize = [&](std::initializer_list<float> densities) {
        // The densities follow each other without a pause, so one call stands for a single burst
        // of changes.
        for (const float density : densities) {
            Device::setPixelDensity(density);
            kPixelDensityDidChangeNotification.post();
        }
        ui.wait(0.5);
    };
    const auto width = [&] { return view->imageView()->image().pixels().width(); };
    // Must come before show(), since the first width is the yardstick for density 1.
    Device::setPixelDensity(1);
    show(0);
    ASSERT_TRUE(ui.waitFor([&] { return view->downloadedImage.get(); }));
    const int first = width();

    resize({1.5f, 3, 2});
    ASSERT_TRUE(ui.waitFor([&] { return width() == 2 * first; }));
    // Going down and back up to 2 needs nothing sharper than what is loaded. The two requests are
    // the first load and one for the whole burst above.
    resize({1, 2});
    EXPECT_EQ(newsstand.requestCount("/thumbnails/"), 2);

    newsstand.addFault({.pattern = "/thumbnails/", .kind = NewsstandFault::Kind::Garbage});
    resize({3});
    ASSERT_TRUE(ui.waitFor([&] { return newsstand.requestCount("/thumbnails/") == 3; }));
    // Request 3 has only been counted here; its bad reply still needs time to reach the view
    // before the picture is checked.
    settle();
    EXPECT_GE(width(), 2 * first);
    EXPECT_FALSE(view->downloadError.get());
}

TEST_F(RemoteImageViewTest, ALatePictureDoesNotLandInAReusedView)
{
    newsstand.addFault({.pattern = "/thumbnails/", .kind = NewsstandFault::Kind::Hold});
    show(0);
    view->reloadButtonPressed();
    // The request has to be under way before the source is cleared, or there would be no late
    // picture to keep out.
    ASSERT_TRUE(waitUntil([&] { return newsstand.requestCount("/thumbnails/") > 0; }));
    view->setImageSource(nullptr, {}, ContentMode::ScaleAspectFill, {});

    // A second view's load of the same picture shows when it would have arrived.
    const auto other = make<QELImageView>();
    const IssueSummaryPtr issue = publication->issues[0];
    other->setImageSource(issue->cover, {issue->publicationId, issue->issueId}, ContentMode::ScaleAspectFill, {60, 80});
    newsstand.clearFaults();
    ASSERT_TRUE(waitUntil([&] { return other->downloadedImage.get(); }));
    settle();
    EXPECT_FALSE(view->downloadedImage.get());
}

} // namespace lumora
