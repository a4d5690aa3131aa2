/*
 * The cell is laid out once, from the size given at construction, and then filled anew for each
 * edition it shows. Filling can raise the progress to full but does not lower it, so it relies on
 * prepareForReuse having cleared the cell.
 */
#include "screens/pdf/grid/pdf_cell.h"

#include "kits/geometry/accessors.h"
#include "screens/archive/layouts.h"
#include "screens/pdf/document/pdf_manager.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/indicators/progress_view.h"
#include "ui/components/labels/styled_labels.h"
#include "ui/components/remote_image_view.h"

namespace lumora {

namespace {

// The part of the cell below the picture.
constexpr float kCaptionHeight = 112;

} // namespace

QELIssueGroupViewPDFCell::QELIssueGroupViewPDFCell()
    : QELIssueGroupViewSuperCell(Rect::ofSize(QELIssueGroupViewLayoutPDFPad::kCoverSize))
{
}

void QELIssueGroupViewPDFCell::setup()
{
    QELIssueGroupViewSuperCell::setup();
    const float width = boundsWidth(this);
    // The picture takes everything above the caption. In the caption the title begins 14 down and
    // the page count follows directly, both 22 high, so the text ends at 58 of the 112.
    const float captionTop = boundsHeight(this) - kCaptionHeight;
    makeCoverViews({0, 0, width, captionTop});
    coverImageView()->setContentMode(ContentMode::ScaleAspectFill);
    progressView()->setProgressColor(Color::hex(0x47b5f9));

    m_titleLabel = contentView()->add<QELLabelPrimaryBold>(Rect{0, captionTop + 14, width, 22});
    m_titleLabel->setFont(QELAppearanceProxy::sharedInstance().primaryBoldFontWithSize(16));
    m_titleLabel->setTextColor(Color::gray(0.13f));
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    m_titleLabel->setAdjustsFontSizeToFitWidth(true);
    infoLabel()->setFrame({0, frameMaxY(m_titleLabel), width, 22});
    infoLabel()->setTextAlignment(TextAlignment::Center);
}

float QELIssueGroupViewPDFCell::progress() const { return progressView()->progress(); }

void QELIssueGroupViewPDFCell::setProgress(float progress) { progressView()->setProgress(progress); }

void QELIssueGroupViewPDFCell::setupUsingIssueSummary(const QELIssueSummary& summary)
{
    loadImageForIssueSummary(summary);
    // A PDF edition's summary counts its pages where others count their articles.
    infoLabel()->setText(QString::number(summary.numArticles) + " sider");
    m_titleLabel->setText(summary.title);
    // A file already on disk shows as a full bar, without waiting for a download to report.
    if (QELPDFManager::sharedInstance().hasDownloadedPDFWithRemoteURL(summary.url))
        setProgress(1);
}

void QELIssueGroupViewPDFCell::prepareForReuse()
{
    infoLabel()->setText({});
    m_titleLabel->setText({});
    // Without this, a cell that last showed a downloaded edition would keep its full bar for one
    // that is not.
    setProgress(0);
    QELIssueGroupViewSuperCell::prepareForReuse();
}

} // namespace lumora
