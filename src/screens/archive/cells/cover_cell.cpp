/*
 * Lays out a cover with a centred title and info line below, and fits the title and the star to
 * each issue. setup() builds the views once, for the size the cell was made with;
 * setupUsingIssueModel() then measures the title and places the star against it. The picture, the
 * download state and the info text are the base class's work.
 */
#include "screens/archive/cells/cover_cell.h"

#include "kits/geometry/accessors.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/indicators/favorite_indicator_view.h"
#include "ui/components/indicators/progress_view.h"
#include "ui/components/labels/styled_labels.h"

#include <cmath>

namespace lumora {

namespace {

// The part of the cell below the picture.
constexpr float kCaptionHeight = 65;
// The star's picture has a margin of its own.
constexpr float kStarOverlap = 4;

} // namespace

void QELIssueGroupViewCell::setup()
{
    QELIssueGroupViewSuperCell::setup();
    const float width = boundsWidth(this);
    const float captionTop = boundsHeight(this) - kCaptionHeight;
    // Must come before the info line is placed and before setupSuperCell(), which puts its overlay
    // into the cover.
    makeCoverViews({0, 0, width, captionTop});

    m_titleLabel = contentView()->add<QELLabelPrimaryBold>(Rect{0, captionTop + 12, width, 22});
    m_titleLabel->setFont(QELAppearanceProxy::sharedInstance().primaryBoldFontWithSize(16));
    m_titleLabel->setTextColor(Color::gray(0.13f));

    infoLabel()->setFrame({0, frameMaxY(m_titleLabel), width, 22});
    infoLabel()->setTextAlignment(TextAlignment::Center);
    infoLabel()->setAdjustsFontSizeToFitWidth(true);

    for (View* label : std::initializer_list<View*>{m_titleLabel.get(), infoLabel().get()}) {
        label->setBackgroundColor(kIssueGridColor);
        label->setOpaque(true);
    }
    setupSuperCell();
}

void QELIssueGroupViewCell::setupUsingIssueModel(const CoverModelPtr& cover)
{
    QELIssueGroupViewSuperCell::setupUsingIssueModel(cover);

    const auto& star = favoriteIndicatorView();
    // Room for the star is kept on both sides, so the title stays centred. With a cell 200 wide
    // and a star of 32, the title gets at most 200 - 2 * 28 = 144; it then starts at 28, and the
    // star ends at 32, flush with the cell's left edge.
    const float widest = boundsWidth(this) - 2 * (frameWidth(star) - kStarOverlap);
    m_titleLabel->setText(cover->title);
    // The text has to be set before it is measured. Rounding up keeps a fraction from cutting it
    // off.
    setFrameWidth(m_titleLabel, std::min(std::ceil(m_titleLabel->minimumWithForLabel()), widest));
    setFrameMinX(m_titleLabel, std::round((boundsWidth(this) - frameWidth(m_titleLabel)) / 2));
    setFrameMaxX(star, frameMinX(m_titleLabel) + kStarOverlap);
    setFrameMidY(star, frameMidY(m_titleLabel) - 1);
}

void QELIssueGroupViewCell::prepareForReuse()
{
    infoLabel()->setText({});
    m_titleLabel->setText({});
    progressView()->setProgress(0);
    QELIssueGroupViewSuperCell::prepareForReuse();
}

} // namespace lumora
