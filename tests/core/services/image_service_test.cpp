/*
 * Asks for the cover of one issue in various boxes and checks which requests reach the server,
 * what size the picture has and which file is kept. cover() goes through the image service, while
 * the storage is opened directly to see or damage what was cached. The steps within a test build
 * on each other, since every picture fetched can serve a later request. The number of thumbnail
 * requests is therefore the measure of whether the cache was used.
 */
#include "core/services/images/image_service.h"
#include "core/services/images/image_storage.h"
#include "core/services/issue_service.h"
#include "platform/base/device.h"
#include "platform/base/files.h"
#include "services_fixture.h"

namespace lumora {

using enum QELImageServiceScale;

class ImageService : public ServicesTest {
protected:
    static constexpr const char* kThumbnails = "^/thumbnails/";

    // Settles first, so that one request is over and done with before the next. Those who should
    // share a download must be held at the server instead.
    Signal<Image> cover(Size box, QELImageServiceScale scale = AspectFill)
    {
        settle();
        return QELImageService::instance().image(coverImage(), scale, box, sample::daily, issueId()).requestSignal;
    }

    ServerImagePtr coverImage() const
    {
        return (*dataObjectFromJsonObject<QELIssue>(newsstand.issue(issueId())))->cover;
    }
};

TEST_F(ImageService, ThoseWhoAskAtOnceShareADownloadButGetTheirOwnScaling)
{
    // The answer is held back until both have asked. Otherwise the first download could end early
    // and the second request be served from the cache, which would prove nothing about sharing.
    newsstand.addFault({.pattern = kThumbnails, .kind = Fault::Hold});
    const Recorder fill(cover({200, 200}, AspectFill));
    const Recorder fit(cover({200, 200}, AspectFit));
    ASSERT_TRUE(waitForRequests(kThumbnails));
    newsstand.clearFaults();
    ASSERT_TRUE(fill.waitForValues(1) && fit.waitForValues(1));

    const Size filled = fill.values()[0].size();
    const Size fitted = fit.values()[0].size();
    EXPECT_NE(filled, fitted);
    // Filling makes the shorter side 200 and lets the longer one stick out, while fitting makes
    // the longer side 200. Both come from one download, so the scaling must happen per request,
    // after the shared part.
    EXPECT_EQ(std::min(filled.width, filled.height), 200);
    EXPECT_EQ(std::max(fitted.width, fitted.height), 200);
    EXPECT_EQ(newsstand.requestCount(kThumbnails), 1);
}

TEST_F(ImageService, ACachedFileServesWhileItHasNineTenthsOfTheWidth)
{
    // The 320 file serves 100 and also 355, whose nine tenths are 319.5. For 356 they are 320.4,
    // so a second file is fetched, and that one then covers 340.
    const std::pair<float, int> widthsAndDownloadsSoFar[] = {{320, 1}, {100, 1}, {355, 1}, {356, 2}, {340, 2}};
    for (const auto& [width, downloads] : widthsAndDownloadsSoFar) {
        EXPECT_TRUE(lastValue(cover({width, 100})));
        EXPECT_EQ(newsstand.requestCount(kThumbnails), downloads) << width;
    }

    const QELContext context = {sample::daily, issueId()};
    const auto best = [&](const QELImageProtocol& image, float width) {
        return QELImageStorage::forIssue(context)
            ->bestFileForImage(image, {width, 1}, context)
            .value_or(StoragePath())
            .fileName();
    };
    EXPECT_TRUE(best(*coverImage(), 319).endsWith("_320_100"));
    EXPECT_TRUE(best(*coverImage(), 320).endsWith("_356_100"));

    // A picture that cannot be had any wider serves any box.
    const QELPresizedImages small({QELPresizedImage{160, 90, "http://example.no/small.jpg"}});
    // The set has a single picture 160 wide, so nothing better exists for a box of 1000. The file
    // name starts with the proportions, 160 / 90 = 1.78.
    ASSERT_TRUE(QELImageStorage::forIssue(context)->saveData("x", {}, small, {160, 90}, context));
    EXPECT_EQ(best(small, 1000), "1.78_160_90");

    const auto storage = QELImageStorage::forIssue(context);
    ASSERT_TRUE(storage->saveData("x", {{"ETag", "wide"}}, small, {320, 180}, context));
    // Metadata is matched more strictly than pictures. The 160 file answers up to exactly 160, the
    // 320 file takes over from 160.5, and 321 gets nothing, although nine tenths of it would be
    // covered. The header saved as "ETag" is found as "etag".
    EXPECT_EQ(storage->loadMetaForImage(small, {160, 1}, context).value().value("etag"), "");
    EXPECT_EQ(storage->loadMetaForImage(small, {160.5f, 1}, context).value().value("etag"), "wide");
    EXPECT_FALSE(storage->loadMetaForImage(small, {321, 1}, context));
}

TEST_F(ImageService, ANarrowerFileStandsInWhenASharperOneCannotBeFetched)
{
    ASSERT_TRUE(lastValue(cover({200, 150})));
    newsstand.addFault({.pattern = kThumbnails, .kind = Fault::ServerError, .times = 1});
    // The 200 wide file is enlarged to the size asked for, so the caller gets a picture and no
    // error.
    EXPECT_EQ(lastValue(cover({600, 450})).size(), (Size{600, 450}));

    // The stand-in is not kept as if it were the sharp one.
    EXPECT_TRUE(lastValue(cover({600, 450})));
    // One request for the small picture, one that failed and one more for the large size. Had the
    // enlarged picture been stored, the third would not have been sent.
    EXPECT_EQ(newsstand.requestCount(kThumbnails), 3);
}

TEST_F(ImageService, AnEnlargedWindowGetsMorePixelsForTheSameBox)
{
    Device::setPixelDensity(1);
    Device::setPixelDensity(1.5f);
    const Image picture = lastValue(cover({200, 150}));
    // The size is in the units of the box and stays 200, while the pixels are 200 * 1.5 = 300. The
    // request has to ask for the 300.
    EXPECT_EQ(picture.size(), (Size{200, 150}));
    EXPECT_EQ(picture.pixels().width(), 300);
    // The equals sign may be percent-encoded in the address, so both spellings count.
    EXPECT_EQ(newsstand.requestCount("width(=|%3D)300"), 1);
}

TEST_F(ImageService, BytesThatAreNoPictureAreAnErrorAndAreNotKept)
{
    newsstand.addFault({.pattern = kThumbnails, .kind = Fault::Garbage, .times = 1});
    const Recorder garbage(cover({200, 200}));
    ASSERT_TRUE(garbage.waitForEnd());
    EXPECT_FALSE(garbage.error().value().failureReason.isEmpty());
    ASSERT_TRUE(lastValue(cover({200, 200})));

    const QELContext context = {sample::daily, issueId()};
    const auto cached = QELImageStorage::forIssue(context)->bestFileForImage(*coverImage(), {200, 200}, context);
    // Overwrites the good file, so the picture is found in the cache but cannot be decoded.
    ASSERT_TRUE(replaceFile(cached.value().toString(), "damaged"));
    EXPECT_TRUE(lastValue(cover({200, 200})));
    // The third request, after the garbage and the good one. It must get the whole picture with
    // status 200: an answer of "not modified" would refer back to the damaged file.
    EXPECT_EQ(newsstand.requests(kThumbnails).at(2).status, 200);
}

} // namespace lumora
