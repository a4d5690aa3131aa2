/*
 * Shows fixed pictures and reports a tap on one through onSelectIndex without a value. The base
 * class makes the pictures, with shadow and tap, and starts a new layout whenever the frame
 * changes. The subclasses create theirs in setup() and place them in
 * updateSizeAndPositionOfImages(), which uses them unchecked, so setup() has to come first.
 */
#include "screens/home/views/placeholder_views.h"

#include "kits/geometry/accessors.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"

namespace lumora {

namespace {

constexpr float kCoverTop = 58;
constexpr float kPagesLift = 5;

} // namespace

std::shared_ptr<ImageView> HomeScreenPlaceholderView::addPicture(const char* imageName, const Rect& frame)
{
    const auto picture = add<ImageView>(frame);
    picture->setImage(Image::named(imageName));
    // Known to be solid, the picture spares the frames of a spinner that lies behind it.
    picture->setBackgroundColor(Color::white());
    picture->setUserInteractionEnabled(true);
    addShadowToView(*picture);

    const auto tap = make<TapGestureRecognizer>();
    tap->addAction(lifetime(), [this] { selectedItem(); });
    picture->addGestureRecognizer(tap);
    return picture;
}

void HomeScreenPlaceholderView::addShadowToView(View& view)
{
    Layer& layer = *view.layer();
    layer.setShadowColor(Color::black());
    // With no offset the shadow spreads evenly on all sides.
    layer.setShadowOffset({});
    layer.setShadowOpacity(1);
    layer.setShadowRadius(2);
}

void HomeScreenPlaceholderView::selectedItem()
{
    if (onSelectIndex)
        onSelectIndex(std::nullopt);
}

void HomeScreenPlaceholderView::setFrame(const Rect& frame)
{
    // The base takes the frame first, because the layout below measures this view.
    QELHomeScreenView::setFrame(frame);
    updateSizeAndPositionOfImages();
    updateButtonLayoutAndPosition();
}

void QELHomeScreenViewPDF::setup()
{
    HomeScreenPlaceholderView::setup();
    titleButton()->setTitle("Siste fra TQ Papir");
    m_leftImageView = addPicture("pdfdummy.jpg", frameForLeftImageView());
    m_rightImageView = addPicture("pdfdummy.jpg", frameForRightImageView());
    // Both sides show the same picture; the tag marks the right one.
    m_rightImageView->setTag(1);
}

void QELHomeScreenViewPDF::updateSizeAndPositionOfImages()
{
    const Rect left = frameForLeftImageView();
    const Rect right = frameForRightImageView();
    // The spare width is split into three equal gaps. In a view 768 wide each is 130, so the pages
    // start at 130 and 449.
    const float gap = (frameWidth(this) - left.width - right.width) / 3;
    // Halfway between the title's lower edge and the bottom of the view, then slightly raised: 215
    // for a height of 400 and a title ending at 40.
    const float middle = (frameHeight(this) + frameMaxY(titleButton())) / 2 - kPagesLift;
    m_leftImageView->setFrame(left.offsetBy(gap, middle - left.height / 2));
    m_rightImageView->setFrame(right.offsetBy(2 * gap + left.width, middle - right.height / 2));
}

void QELHomeScreenViewSingleClickableView::setup()
{
    HomeScreenPlaceholderView::setup();
    titleButton()->setTitle(parameter("headerText"));
    m_imageView = addPicture("Coverdummy1.png", frameForImageView());
}

void QELHomeScreenViewSingleClickableView::updateSizeAndPositionOfImages()
{
    const Rect cover = frameForImageView();
    // Centred across: x is 159 in a view 768 wide.
    m_imageView->setFrame(cover.offsetBy((frameWidth(this) - cover.width) / 2, kCoverTop));
}

} // namespace lumora
