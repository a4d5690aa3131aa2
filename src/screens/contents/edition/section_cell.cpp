/*
 * Builds a section's cover page and keeps its picture, gradient and texts in step with the title
 * and the parallax setting. The setup stacks the views from back to front; a title call then
 * measures the capitals, rests them on the subtitle's top edge and may start two delayed
 * entrances. Parallax moves the picture through its frame, inside a clip. The mirror image repeats
 * what the clip shows, so it needs no updates of its own.
 */
#include "screens/contents/edition/section_cell.h"

#include "kits/animation/spring_engine.h"
#include "kits/geometry/accessors.h"
#include "kits/text/text_box_view.h"
#include "screens/contents/edition/edition_table_view.h"
#include "ui/components/appearance_proxy.h"

namespace lumora {

namespace {

constexpr Rect kPictureFrame{0, 0, kEditionSize.width, 476};
constexpr Size kWidePictureSize{kEditionSize.width, 576};
// A negative inset enlarges the rectangle by a tenth on each side: the height of 576 becomes
// 691.2, and the width 1.2 pages, with the left edge at -0.1 pages.
constexpr Rect kParallaxFrame
    = Rect::ofSize(kWidePictureSize).insetBy(-0.1f * kWidePictureSize.width, -0.1f * kWidePictureSize.height);
constexpr float kGradientHeight = 650;

constexpr Rect kSubtitleFrame{50, 370, 700, 100};
constexpr float kTitleRoom = 300;
constexpr float kEntranceDistance = 300;
constexpr double kTitleDelay = 0.15;
constexpr double kSubtitleDelay = 0.25;
constexpr const char* kEntranceKey = "xpos";

AttributedString whiteText(const QString& text, const Font& font, float lineHeightMultiple)
{
    return AttributedString(text,
        {.font = font,
            .color = Color::white(),
            .paragraphStyle = ParagraphStyle{.lineHeightMultiple = lineHeightMultiple}});
}

// Unlike a frame, this is not upset by an entrance that is under way.
void place(View& view, const Rect& frame)
{
    view.setBounds(Rect::ofSize(frame.size()));
    view.setCenter(frame.center());
}

} // namespace

void QELTOCSectionCell::setup()
{
    QELTOCImageCell::setup();
    setClipsToBounds(true);
    addImageView();
    m_lowerGradient = contentView()->add<ImageView>(
        Rect{0, kEditionSize.height - kGradientHeight, kEditionSize.width, kGradientHeight});
    m_title.view = addTextView();
    m_subtitle.view = addTextView();
    updateToParallaxChanges();
}

void QELTOCSectionCell::addImageView()
{
    const auto reflection = contentView()->add<QELReplicatorView>(kPictureFrame);
    // The parallax frame reaches beyond the picture's area on every side. Without this clip the
    // picture would spill over its mirror image, and the copy over the picture.
    const ViewPtr clip = reflection->add<View>(kPictureFrame);
    clip->setClipsToBounds(true);
    clip->addSubview(qelImageView());

    ReplicatorLayer& mirror = reflection->replicatorLayer();
    mirror.setInstanceTransform(Transform3D::translation(0, kPictureFrame.height).scaled(1, -1));
    // A spinner or a reload button is not mirrored.
    qelImageView()->downloadedImage.signal()
        | subscribe(lifetime(), [&mirror](const Image& image) { mirror.setInstanceCount(image ? 2 : 1); });
}

std::shared_ptr<QELTextBoxView> QELTOCSectionCell::addTextView()
{
    auto view = contentView()->add<QELTextBoxView>(kSubtitleFrame);
    view->setMinimumScaleFactor(1);
    view->setMaxNumberOfLines(2);
    view->setShadowBlurRadius(1);
    view->setShadowColor(Color::gray(0, 0.2f));
    view->setShadowOffset({1, 1});
    return view;
}

void QELTOCSectionCell::cleanForReuse()
{
    m_title.view->setAttributedString({});
    m_subtitle.view->setAttributedString({});
}

void QELTOCSectionCell::setTitle(const QString& title, const QString& subtitle, Entrance entrance)
{
    const auto& look = QELAppearanceProxy::sharedInstance();
    QELTextBoxView& titleView = *m_title.view;
    // A reused cell still has the height of its last title, so the full room comes back before
    // measuring. Otherwise a second line might not fit.
    setBoundsHeight(titleView, kTitleRoom);
    titleView.setAttributedString(
        whiteText(title.toUpper(), look.primaryBoldFontWithSize(36), look.lineHeightSectionCoverTitle()));
    m_subtitle.view->setAttributedString(
        whiteText(subtitle, look.primaryNormalFontWithSize(18), look.lineHeightSectionCoverSubTitle()));

    titleView.calculateTextBox();
    const float height = titleView.textBox() ? titleView.textBox()->typographicBounds().height : 0;
    // The bottom edge stays at 370 whatever the height: a title 90 high starts at 280. Without a
    // text box the height is 0.
    place(titleView, {kSubtitleFrame.x, kSubtitleFrame.y - height, kSubtitleFrame.width, height});

    if (entrance == Entrance::None)
        return;
    const float distance = entrance == Entrance::FromRight ? kEntranceDistance : -kEntranceDistance;
    slideIn(m_title, distance, kTitleDelay);
    slideIn(m_subtitle, distance, kSubtitleDelay);
}

void QELTOCSectionCell::slideIn(Text& text, float distance, double delay)
{
    Layer& layer = *text.view->layer();
    // A spring left from an earlier entrance would pull the text back to 0 during the delay, so it
    // goes before the text is moved aside.
    removeSpring(layer, kEntranceKey);
    text.view->setTransform(Transform3D::translation(distance, 0));
    text.entrance.start(
        delay, [&layer] { addSpring(layer, kEntranceKey, {.property = layerTranslationXProperty(), .to = 0.f}); });
}

void QELTOCSectionCell::setUseParallax(bool use)
{
    if (std::exchange(m_useParallax, use) != use)
        updateToParallaxChanges();
}

void QELTOCSectionCell::updateToParallaxChanges()
{
    // A cover that the editors have made carries its own texts, so only its reflection is darkened.
    m_lowerGradient->setImage(
        Image::named(m_useParallax ? "gfx_horizontal_toc_section_cover_gradient_bottom_undesked.png"
                                   : "gfx_horizontal_toc_section_cover_gradient_bottom"));
    qelImageView()->setFrame(m_useParallax ? kParallaxFrame : kPictureFrame);
}

void QELTOCSectionCell::setParallaxProgress(float progress)
{
    m_parallaxProgress = progress;
    // With a frame 1.2 pages wide, progress 0 puts the left edge at 0, 0.5 at -0.1 and 1 at -0.2
    // pages. Set the progress after switching parallax on, which puts the frame back in the
    // middle.
    setFrameMinX(qelImageView(), -(frameWidth(qelImageView()) - boundsWidth(this)) * progress);
}

} // namespace lumora
