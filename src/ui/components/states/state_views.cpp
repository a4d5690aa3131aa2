/*
 * Arranges a title, a text and a symbol around the middle of a view and colours them to suit the
 * background. StateView places the labels, and each subclass adds its symbol with
 * placeAboveTitle() once the base layout has positioned the title. Setters of texts and pictures
 * just store the value and request a layout, where sizes, places and visibility are worked out.
 * The background decides the ink, which goes to the labels directly and to the symbols as the tint
 * colour.
 */
#include "ui/components/states/state_views.h"

#include "core/foundation/localization.h"
#include "kits/geometry/accessors.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/spinner.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/labels/label_extensions.h"

#include <cmath>

namespace lumora {

namespace {

constexpr Color kInkOnLight = Color::gray(0.2f);

// Weighs the channels by perceived brightness: pure red gives 0.3 and is dark, pure green gives
// 0.59 and is light. A colour with an alpha of 0.5 or less counts as light, whatever its channels.
bool isDark(Color color)
{
    return color.alpha > 0.5f && 0.3f * color.red + 0.59f * color.green + 0.11f * color.blue < 0.5f;
}

void fitAndPlace(Label& label, float top)
{
    const View& parent = *label.superview();
    // The width must be settled before the height is fitted to the wrapped text. A parent 320 wide
    // gives a label of 300 with 10 free on each side; one narrower than 20 gives 0 rather than a
    // negative width.
    setFrameWidth(label, std::max(0.f, boundsWidth(parent) - 20));
    sizeToFitAlignTopKeepWidth(label);
    setFrameMidX(label, boundsWidthHalf(parent));
    setFrameMinY(label, top);
}

} // namespace

void StateView::setup()
{
    View::setup();
    const auto& appearance = QELAppearanceProxy::sharedInstance();
    m_titleLabel = labelWithFont(appearance.primaryMediumFontWithSize(17), kInkOnLight, {});
    m_textLabel = labelWithFont(appearance.primaryNormalFontWithSize(14), kInkOnLight, {});
    for (const auto& label : {m_titleLabel, m_textLabel}) {
        label->setTextAlignment(TextAlignment::Center);
        label->setNumberOfLines(0);
        addSubview(label);
    }
    // Also gives the labels their first ink, so it has to follow their creation.
    setBackgroundColor(Color::clear());
}

QString StateView::title() const { return m_titleLabel->text(); }

void StateView::setTitle(const QString& title)
{
    m_titleLabel->setText(title);
    setNeedsLayout();
}

QString StateView::text() const { return m_textLabel->text(); }

void StateView::setText(const QString& text)
{
    m_textLabel->setText(text);
    setNeedsLayout();
}

void StateView::setBackgroundColor(Color color)
{
    View::setBackgroundColor(color);
    const Color ink = isDark(color) ? Color::white() : kInkOnLight;
    setTintColor(ink);
    m_titleLabel->setTextColor(ink);
    m_textLabel->setTextColor(ink.withAlpha(0.7f));
}

void StateView::layoutSubviews()
{
    // In a view 320 high the title starts at 150, and the text follows 6 below the title's end,
    // however many lines that takes.
    fitAndPlace(*m_titleLabel, std::round(boundsHeightHalf(this)) - 10);
    fitAndPlace(*m_textLabel, frameMaxY(m_titleLabel) + 6);
}

// Measures from the title's present frame, so StateView::layoutSubviews() must have run before.
void StateView::placeAboveTitle(View& symbol, float gap)
{
    setFrameMaxY(symbol, frameMinY(m_titleLabel) - gap);
    setFrameMidX(symbol, boundsWidthHalf(this));
}

void QELLoadingView::setup()
{
    // Made ahead of the base setup, which sets the tint colour and can so reach
    // tintColorDidChange(), where the spinner is dereferenced.
    m_activityIndicator = make<Spinner>(SpinnerStyle::Gray);
    StateView::setup();
    addSubview(m_activityIndicator);
    m_activityIndicator->startAnimating();
    setTitle(QELLocalizedString("Loading content"));
    setText(QELLocalizedString("Please wait"));
}

void QELLoadingView::layoutSubviews()
{
    StateView::layoutSubviews();
    placeAboveTitle(*m_activityIndicator, 23);
}

void QELLoadingView::tintColorDidChange() { m_activityIndicator->setColor(tintColor()); }

void QELLoadingFailedView::setup()
{
    StateView::setup();
    m_reloadContentButton = add<Button>(Rect{0, 0, 88, 60}, ButtonType::System);
    m_reloadContentButton->setIdentifier("reload");
    m_reloadContentButton->setImage(Image::named("gfx_reload_simple.png").asTemplate());
    m_customIconImageView = add<ImageView>(Rect{0, 0, 88, 72});
    m_customIconImageView->setContentMode(ContentMode::Center);
    setTitle(QELLocalizedString("An error occured"));
    setText(QELLocalizedString("We can't fetch any content.\nPlease try again later"));
}

void QELLoadingFailedView::onTapToRefreshDo(Task action)
{
    m_reloadContentButton->onTap(lifetime(), std::move(action));
}

void QELLoadingFailedView::setTitleAndTextUsingError(const Error& error)
{
    setTitle(error.failureReason);
    setText(error.recoverySuggestion);
    // A null picture makes the next layout bring back the reload button.
    setCustomImage({});
}

void QELLoadingFailedView::setCustomImage(const Image& image)
{
    m_customImage = image;
    setNeedsLayout();
}

void QELLoadingFailedView::layoutSubviews()
{
    StateView::layoutSubviews();
    // Button and picture occupy the same place, and whether a custom image is set decides which
    // one is hidden.
    m_reloadContentButton->setHidden(!m_customImage.isNull());
    m_customIconImageView->setHidden(m_customImage.isNull());
    m_customIconImageView->setImage(m_customImage);
    placeAboveTitle(*m_reloadContentButton, 4);
    placeAboveTitle(*m_customIconImageView, 4);
}

} // namespace lumora
