#include "screens/contents/edition/section_divider_view.h"

#include "platform/graphics/text_layout.h"
#include "ui/components/appearance_proxy.h"

#include <QPainter>

namespace lumora {

namespace {

constexpr float kFontSize = 25;
constexpr float kBandAlpha = 0.3f;
// The article covers slide under the divider, and their light pages would swallow its white title. It dims them only
// as far as the title needs, so that they still show through the band.
constexpr Color kShade = Color::gray(0, 0.55f);
constexpr float kTitleMargin = 10;

} // namespace

void QELArticleScrollSectionView::setup()
{
    View::setup();
    setBackgroundColor(Color::clear());
    setOpaque(false);
    m_font = QELAppearanceProxy::sharedInstance().primaryThinFontWithSize(kFontSize);
    setNeedsDisplay();
}

void QELArticleScrollSectionView::setTitle(const QString& title)
{
    if (std::exchange(m_title, title) != title)
        setNeedsDisplay();
}

void QELArticleScrollSectionView::setSectionColor(Color color)
{
    if (std::exchange(m_sectionColor, color) != color)
        setNeedsDisplay();
}

void QELArticleScrollSectionView::draw(QPainter& painter)
{
    const Rect band = bounds();
    painter.fillRect(band.toQt(), kShade.toQt());
    painter.fillRect(band.toQt(), m_sectionColor.withAlpha(kBandAlpha).toQt());
    if (m_title.isEmpty())
        return;

    const ParagraphStyle centred{.alignment = TextAlignment::Center, .lineBreakMode = LineBreakMode::TruncateTail};
    const AttributedString text(
        m_title.toUpper(), {.font = m_font, .color = Color::white(), .paragraphStyle = centred});
    painter.rotate(-90);
    TextLayout(text, {band.height, band.width}).draw(painter, {-band.height, kTitleMargin});
}

} // namespace lumora
