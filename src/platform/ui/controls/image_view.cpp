/*
 * Shows a still picture, a highlighted one or a running series of frames, tinted where the picture
 * is a template. Changes that affect the present picture go through Pictures::show(), which picks
 * it and starts or stops the ticker. The frame is worked out from the time since startTime and not
 * counted, so late or missed ticks don't slow the series down.
 */
#include "platform/ui/controls/image_view.h"

#include "platform/base/clock.h"
#include "platform/base/timer.h"

namespace lumora {

// startTime is set from startAnimating() to stopAnimating(), even after a limited series has run
// out; isPlaying() tells whether frames are still due.
struct ImageView::Pictures {
    Image image;
    Image highlightedImage;
    bool isHighlighted = false;

    std::vector<Image> frames;
    double duration = 0;
    int repeatCount = 0;
    std::optional<double> startTime;
    Timer ticker;

    // Twelve frames in 0.6 seconds last 0.05 each; without a duration there are 30 a second. Needs
    // at least one frame to be of use, which isPlaying() checks first.
    double frameDuration() const { return duration > 0 ? duration / double(frames.size()) : 1.0 / 30; }

    // How many pictures have been shown since the start, the present one aside.
    size_t framesPlayed() const { return size_t((Clock::now() - *startTime) / frameDuration() + 0.01); }

    bool isPlaying() const
    {
        // A repeat count of 0 or less plays without end. Four frames repeated twice stop once 8
        // have been played.
        return startTime && !frames.empty() && (repeatCount <= 0 || framesPlayed() < frames.size() * repeatCount);
    }

    // Also the ticker's own callback: when the series has run out, this call puts the still
    // picture back and stops the ticker.
    void show(ImageView& view)
    {
        const bool playing = isPlaying();
        Image shown = isHighlighted && highlightedImage ? highlightedImage : image;
        if (playing)
            shown = frames[framesPlayed() % frames.size()];
        view.layer()->setContents(shown.isTemplate() ? shown.tinted(view.tintColor()) : shown);

        // Outside a window nobody watches, and the clock alone keeps the place.
        if (!playing || !view.window())
            ticker.stop();
        else if (!ticker.isActive())
            ticker.startRepeating(frameDuration(), [this, &view] { show(view); });
    }
};

ImageView::ImageView(const Rect& frame)
    : View(frame)
    , m_pictures(std::make_unique<Pictures>())
{
}

ImageView::ImageView(const Image& image)
    : ImageView(Rect::ofSize(image.size()))
{
    // Only stored, since setup() shows it.
    m_pictures->image = image;
}

ImageView::~ImageView() = default;

void ImageView::setup()
{
    View::setup();
    setUserInteractionEnabled(false);
    m_pictures->show(*this);
}

Image ImageView::image() const { return m_pictures->image; }

void ImageView::setImage(const Image& image)
{
    // Button sets its picture at each change of state, so an equal one is not drawn again.
    if (std::exchange(m_pictures->image, image) != image)
        m_pictures->show(*this);
}

Image ImageView::highlightedImage() const { return m_pictures->highlightedImage; }

void ImageView::setHighlightedImage(const Image& image)
{
    m_pictures->highlightedImage = image;
    m_pictures->show(*this);
}

bool ImageView::isHighlighted() const { return m_pictures->isHighlighted; }

void ImageView::setHighlighted(bool highlighted)
{
    if (std::exchange(m_pictures->isHighlighted, highlighted) != highlighted && m_pictures->highlightedImage)
        m_pictures->show(*this);
}

const std::vector<Image>& ImageView::animationImages() const { return m_pictures->frames; }

void ImageView::setAnimationImages(std::vector<Image> images)
{
    m_pictures->frames = std::move(images);
    // A running ticker keeps the interval it was started with. Stopping it lets show() start it
    // with the new frame duration.
    m_pictures->ticker.stop();
    m_pictures->show(*this);
}

// Set the duration before startAnimating(), since the ticker takes its interval when it starts.
void ImageView::setAnimationDuration(double seconds) { m_pictures->duration = seconds; }
void ImageView::setAnimationRepeatCount(int count) { m_pictures->repeatCount = count; }

void ImageView::startAnimating()
{
    // Starting again while it plays must not throw the series back to its first frame.
    if (isAnimating())
        return;
    m_pictures->startTime = Clock::now();
    m_pictures->show(*this);
}

void ImageView::stopAnimating()
{
    m_pictures->startTime.reset();
    m_pictures->show(*this);
}

bool ImageView::isAnimating() const { return m_pictures->isPlaying(); }

// The still picture decides the size even while frames play; the first frame does so only when
// there is none.
Size ImageView::sizeThatFits(Size) const
{
    return m_pictures->image || m_pictures->frames.empty() ? image().size() : m_pictures->frames.front().size();
}

void ImageView::tintColorDidChange()
{
    if (m_pictures->image.isTemplate() || m_pictures->highlightedImage.isTemplate())
        m_pictures->show(*this);
}

void ImageView::didMoveToWindow()
{
    // Leaving a window stops the ticker, and entering one resumes at the frame that is due by
    // then. A template is tinted anew, as the tint may differ there.
    if (m_pictures->startTime || (window() && m_pictures->image.isTemplate()))
        m_pictures->show(*this);
}

} // namespace lumora
