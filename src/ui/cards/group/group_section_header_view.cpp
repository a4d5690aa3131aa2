/*
 * Places a centred title and a thin line at the bottom edge of a section header. Both keep their
 * distance from that edge when the view changes height, and the line is added last, so it lies
 * over the lowest 2 points of the title's label.
 */
#include "ui/cards/group/group_section_header_view.h"

#include "ui/components/appearance_proxy.h"

namespace lumora {

namespace {

constexpr float titleHeight = 41;
constexpr float titleFontSize = 18;
constexpr float lineHeight = 2;

} // namespace

void QELArticleCPGroupSectionHeaderView::setup()
{
    View::setup();
    const Size size = bounds().size();

    m_textLabel = add<Label>(Rect{0, size.height - titleHeight, size.width, titleHeight});
    m_textLabel->setTextAlignment(TextAlignment::Center);
    m_textLabel->setFont(QELAppearanceProxy::sharedInstance().primaryNormalFontWithSize(titleFontSize));
    m_textLabel->setAutoresizing(Flexible::LeftMargin | Flexible::Width | Flexible::RightMargin | Flexible::TopMargin);

    m_borderView = add<View>(Rect{0, size.height - lineHeight, size.width, lineHeight});
    m_borderView->setAutoresizing(Flexible::Width | Flexible::TopMargin);
}

void QELArticleCPGroupSectionHeaderView::setBackgroundColor(Color color)
{
    // A colour set before setup has made the label is ignored.
    if (m_textLabel)
        m_textLabel->setBackgroundColor(color);
}

} // namespace lumora
