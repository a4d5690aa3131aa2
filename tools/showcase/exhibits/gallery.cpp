// The picture gallery and the Ken Burns view of screens/gallery. With a mouse, Ctrl+drag pinches.
#include "platform/base/device.h"
#include "platform/base/settings.h"
#include "screens/gallery/gallery_view_controller.h"
#include "screens/gallery/ken_burns/ken_burns_image_view.h"
#include "showcase/stage.h"

namespace lumora {

namespace {

// For the sample pictures, in their order.
constexpr const char* kCaptions[] = {
    "Morgenstille over fjorden.",
    "Byen tenner lysene.\nSentrum har fått to tusen nye innbyggere på ett år.",
    "Granskogen står tett i høstlyset.",
    "Fiskeflåten ligger til kai etter endt sesong.",
    "Nordlyset danset i flere timer natt til søndag.\nMeteorologene venter klart vær også resten av uken.",
    "Morgentoget på vei over fjellet.",
    "Den første snøen kom tidlig i år.",
    "Bordet er dekket til helgens gjester.",
    "Vindparken leverer strøm til tolv tusen husstander.",
    "Siste prøve før premieren.",
    "Høstens bøker er på plass i hyllene.",
    "Banen er klar til seriestart.",
};

// Shows the first `count` sample pictures as a stack in one cell. Two things limit `count`: beyond
// the list from createImageObjects, resize would add empty pointers, and each imageNumber has to
// be a valid index into the twelve captions.
void showGallery(Stage& stage, size_t count)
{
    // The first call to newsstand() starts the server, so its address is known by the time it is
    // stored as a setting.
    Newsstand& newsstand = stage.newsstand();
    Settings::set("server", newsstand.baseUrl());
    std::vector<ImageProtocolPtr> pictures = TQGalleryViewController::createImageObjects();
    pictures.resize(count);

    const auto gallery = make<TQGalleryViewController>();
    if (!isTablet()) {
        gallery->cols = 2;
        gallery->rows = 4;
        gallery->padding = {16, 20};
    }
    gallery->setPictures(std::move(pictures), {sample::daily, newsstand.latestIssueId()});
    // The controller becomes a child of the stage's screen, while its view goes separately into
    // the cell below.
    stage.screen().addChild(gallery);
    View& host
        = stage.cell("Tap the stack, or pinch with Ctrl+drag", Color::white(), {isTablet() ? 400.f : 282.f, 260});
    host.addSubview(gallery->view());
    gallery->layoutGalleryWithFullscreenSize(Device::screenSize());
    gallery->setFrameForPictureStack(host.bounds().insetBy(20, 10));
    // Captions are looked up by the picture's own number, not by its place in this loop, so the
    // order of images() does not matter.
    for (const GalleryPicturePtr& picture : gallery->images())
        picture->imageView()->subtitleText = kCaptions[picture->imageNumber];
}

void showKenBurns(Stage& stage)
{
    TQImageObject picture;
    // The same picture is offered in four sizes. Each width is a multiple of 16, so the
    // whole-number division is exact: 640 gives 360 and 2048 gives 1152.
    for (const int width : {640, 1024, 1536, 2048}) {
        const int height = width * 9 / 16;
        const QString path = QString("/pictures/harbour-4_%1x%2.jpg").arg(width).arg(height);
        picture.imageUrls.push_back({float(width), float(height), stage.newsstand().url(path)});
    }
    picture.animation = {.points = {{0, 0, 5}, {20, -12, 50}, {-22, -5, 45}, {-5, 10, 25}}, .duration = 5};

    // The 38 is twice the stage's gap of 19. The cell starts 19 from the left, which leaves the
    // same margin on the right.
    const float width = stage.canvas().bounds().width - 38;
    View& cell = stage.cell("Four points in a loop", Color::black(), {width, std::round(width * 9 / 16)});
    cell.add<TQKenBurnsImageView>(cell.bounds(), picture)->startKenBurns({}, true);
}

// Constructing an Exhibit enters it in the catalogue under its name, so nothing else has to refer
// to these constants.
const Exhibit kSixPictures("gallery-six", [](Stage& stage) { showGallery(stage, 6); });
const Exhibit kTwelvePictures("gallery-twelve", [](Stage& stage) { showGallery(stage, 12); });
const Exhibit kKenBurns("ken-burns", showKenBurns);

} // namespace

} // namespace lumora
