/*
 * Fills a card in two background steps, then loads its photograph. The first step calculates the
 * layout and the second draws box and texts into one picture; applying the result on the main
 * queue sets the views and starts the image request. Both steps take a number from one command
 * counter, and a newer number makes older work stale, so a reused card ends up with its latest
 * content. Callers that already have instructions can enter at the second step.
 */
#include "ui/cards/card_view.h"

#include "core/services/images/image_service.h"
#include "platform/base/assert.h"
#include "platform/base/device.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/spinner.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/view_animation.h"
#include "ui/cards/card_drawing.h"
#include "ui/cards/card_layout_calculator.h"
#include "ui/components/image_cache.h"

namespace lumora {

namespace {

constexpr Rect refreshButtonFrame{0, 0, 80, 80};
constexpr double imageFadeDuration = 0.3;
constexpr const char* reloadImageName = "gfx_reload_simple";

} // namespace

void QELArticleCPView::setup()
{
    View::setup();
    setOpaque(true);
    setBackgroundColor(Color::white());

    const auto addImageView = [this] {
        auto view = add<ImageView>();
        view->setBackgroundColor(backgroundColor());
        view->setOpaque(true);
        view->setContentMode(ContentMode::TopLeft);
        view->setAutoresizing(Flexible::RightMargin | Flexible::BottomMargin);
        return view;
    };
    m_manualDrawView = addImageView();
    m_activityIndicator = add<Spinner>();

    m_refreshButton = add<Button>(refreshButtonFrame);
    m_refreshButton->setHidden(true);
    m_refreshButton->setImage(Image::named(reloadImageName));
    m_refreshButton->onTap(lifetime(), [this] { loadImage(); });

    // Added last, so the photograph lies over the spinner and the reload button. These show
    // through because clear() sets its alpha to 0 and only a loaded picture brings it back to 1.
    m_imageView = addImageView();
    m_imageView->setUserInteractionEnabled(true);
}

// Runs the task on the work queue and ends on the main queue with one of the two callbacks: onDone
// if the view is alive and the command still the latest, otherwise onCancelled, if given.
template<typename Result>
void QELArticleCPView::performOnWorkQueue(
    std::function<Result()> task, std::function<void(const Result&)> onDone, Task onCancelled)
{
    // Each command remembers its own number. If command 4 is waiting and a new setup raises the
    // counter to 5, command 4 finds 5 and knows that it is stale. The test doesn't touch the view,
    // so the work queue can make it.
    const auto isCurrent
        = [latest = m_setupCommandIndex, command = ++*m_setupCommandIndex] { return *latest == command; };
    std::function<void(const Result&)> finish
        = [view = weak(this), isCurrent, onDone, onCancelled](const Result& result) {
              if (const auto alive = view.lock(); alive && isCurrent())
                  onDone(result);
              else if (onCancelled)
                  onCancelled();
          };
    // The callbacks may own views, so they are handed on whole and never released on the work queue.
    m_workQueue.async([task, isCurrent, finish = std::move(finish)]() mutable {
        // Checking here spares the slow task when the command is already stale. The empty result
        // then never reaches onDone, since the counter only rises and finish checks it again. That
        // second check also catches commands that went stale during the task.
        mainQueue().async(
            [result = isCurrent() ? task() : Result(), finish = std::exchange(finish, nullptr)] { finish(result); });
    });
}

void QELArticleCPView::setupAsyncWithData(CardPresentationPtr data, QELContext context,
    QELArticleCPLayoutType layoutType, CardStylesPtr styles, OnDone onDone, Task onCancelled)
{
    // Takes the previous card's content away at once, not only when the new layout is ready.
    clear();
    // The bounds are read here, on the calling thread; the work queue gets only the calculator's
    // copy of the size.
    const QELArticleCPLayoutCalculator calculator(bounds().size(), data, layoutType, styles);
    // The plain `this` in the second callback is enough, because finish calls it only while
    // holding the view. That callback starts the drawing step under a new number and passes
    // onCancelled on, so a setup cut short in either step reports it once.
    performOnWorkQueue<CardInstructionsPtr>([calculator] { return calculator.calculateInstructions(); },
        [=, this](const CardInstructionsPtr& instructions) {
            setupAsyncWithInstructions(instructions, data, context, styles, onDone, onCancelled);
        },
        onCancelled);
}

void QELArticleCPView::setupAsyncWithInstructions(CardInstructionsPtr instructions, CardPresentationPtr data,
    QELContext context, CardStylesPtr styles, OnDone onDone, Task onCancelled)
{
    LUMORA_ASSERT_PARAMETER(instructions && styles);
    setBackgroundColor(styles->box.backgroundColor.value_or(Color::clear()));
    m_manualDrawView->setBackgroundColor(backgroundColor());
    m_imageView->setBackgroundColor(styles->imageBox.backgroundColor.value_or(Color::clear()));
    m_activityIndicator->setColor(styles->imageBox.activityIndicatorColor.value_or(Color::white()));

    performOnWorkQueue<Image>(
        [instructions, styles] { return card_drawing::drawImageWithInstructions(instructions, styles); },
        [=, this](const Image& drawn) {
            applyInstructions(*instructions, data, context, *styles, drawn);
            if (onDone)
                onDone(instructions);
        },
        std::move(onCancelled));
}

// Makes pending work stale without starting any, so its onCancelled runs. An image request already
// under way goes on; clear() is what ends that.
void QELArticleCPView::cancelSetup() { ++*m_setupCommandIndex; }

void QELArticleCPView::applyInstructions(const QELArticleCPLayoutInstructions& instructions,
    const CardPresentationPtr& data, const QELContext& context, const QELArticleCPStyles& styles, const Image& drawn)
{
    // Needed here too, since a caller that starts with instructions has not gone through the first
    // clear().
    clear();
    // A card may be shrunk under a finger just now, and its frame is then not its size.
    if (bounds().size() != instructions.size)
        setFrame(Rect::at(frame().origin(), instructions.size));
    m_manualDrawView->setImage(drawn);
    // The drawing is rounded up to whole points, so it can be a fraction of a point larger than
    // the card.
    m_manualDrawView->setFrame(Rect::ofSize(drawn.size()));

    const Rect imageFrame = instructions.imageView.frame();
    m_imageView->setFrame(imageFrame);
    m_refreshButton->setCenter(imageFrame.center());
    m_activityIndicator->setCenter(imageFrame.center());
    // Without a photograph the card is finished here, with spinner and reload button still hidden
    // by clear().
    if (!instructions.imageView.gotContent || !data)
        return;

    m_imageView->setImage(genericFallbackImage16_9ForStyle(styles.imageBox));
    m_imageSource = data->imagesPreSized.value(kCardImageAspectKey);
    m_context = context;
    loadImage();
}

void QELArticleCPView::loadImage()
{
    // After clear() there is no source, so a late tap on reload does nothing.
    if (!m_imageSource)
        return;
    m_refreshButton->setHidden(true);
    m_activityIndicator->startAnimating();
    // Drops the request before it, so that an older picture can't arrive after the new one.
    m_imageRequest.reset();
    const auto& service = QELImageService::instance();
    const auto scale = QELImageServiceScale::AspectFill;
    // The service is asked for pixels: a frame of 320 by 180 points at a screen scale of 2 makes
    // 640 by 360.
    const Size box = m_imageView->frame().size() * Device::screenScale();
    const auto sharper = service.sharperImages(m_imageSource, scale, box, m_context);
    // The sharper pictures come only after the first request has completed. If that one fails, the
    // chain ends with the error and the empty image brings up the reload button.
    concat(service.image(m_imageSource, scale, box, m_context.publicationId, m_context.issueId).requestSignal
            | deliverOn(mainQueue()),
        sharper | deliverOn(mainQueue()))
        | subscribe(m_imageRequest, guarded(this, [this](const Image& image) { finishLoading(image); }),
            guarded(this, [this](const Error&) { finishLoading({}); }));
}

void QELArticleCPView::finishLoading(const Image& loaded)
{
    // It was asked for in pixels, and is shown unscaled at its size in points.
    const Image image = loaded ? Image(loaded.pixels(), loaded.scale() * Device::screenScale()) : Image();
    m_activityIndicator->stopAnimating();
    m_refreshButton->setHidden(!image.isNull());
    if (!image)
        return;
    // Only the first picture fades in. A sharper one just takes its place.
    m_imageView->setImage(image);
    // Clipping slows scrolling, but a picture of the wrong shape must not cover the texts.
    const Size box = m_imageView->bounds().size();
    // One point of excess is tolerated for rounding: in a box 320 wide, a picture of 321 is not
    // clipped and one of 322 is.
    m_imageView->setClipsToBounds(image.size().width > box.width + 1 || image.size().height > box.height + 1);
    animate({.duration = imageFadeDuration, .allowsUserInteraction = true}, [this] { m_imageView->setAlpha(1); });
}

// Keeps the card's own gestures from taking touches meant for a visible reload button. Recognizers
// of other views are let through.
bool QELArticleCPView::gestureRecognizerShouldBegin(GestureRecognizer& recognizer)
{
    return recognizer.view() != this || m_refreshButton->isHidden()
        || !m_refreshButton->frame().contains(recognizer.locationInView(this));
}

// Empties the card but leaves the command counter alone, so a setup that is still pending carries
// on.
void QELArticleCPView::clear()
{
    m_imageView->setAlpha(0);
    m_imageView->setImage({});
    m_manualDrawView->setImage({});
    m_imageSource = nullptr;
    m_refreshButton->setHidden(true);
    m_activityIndicator->stopAnimating();
    m_imageRequest.reset();
}

Image QELArticleCPView::refreshButtonImageWithColor(Color color)
{
    // The colour is part of the key, so each tint gets its own cached picture.
    const QStringList key{"refreshButton", cacheKeyFor(color)};
    return cachedImageForKey(key, [&] { return Image::named(reloadImageName).tinted(color); });
}

Image QELArticleCPView::genericFallbackImage16_9ForStyle(const QELArticleCPImageBoxStyle& style)
{
    return genericFallbackImage(style);
}

} // namespace lumora
