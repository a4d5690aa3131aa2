/*
 * Builds the boxes of the start page from their entries and gives them their common controls.
 * createWithDataObject() turns an entry's type string into a subclass and sets its size, while
 * setup() adds the title, the show-more button and a running spinner. Fonts and colours follow
 * m_appearance, and a change of it lays out both buttons again. That layout uses the buttons
 * without a check, so setup() must have run before it.
 */
#include "screens/home/views/home_screen_view.h"

#include "kits/geometry/accessors.h"
#include "kits/geometry/layer_geometry.h"
#include "platform/base/device.h"
#include "platform/graphics/text_layout.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/spinner.h"
#include "platform/ui/view_controller.h"
#include "screens/home/home_screen_layout.h"
#include "screens/home/views/article_view.h"
#include "screens/home/views/cover_flow_view.h"
#include "screens/home/views/issue_view.h"
#include "screens/home/views/placeholder_views.h"

namespace lumora {

namespace {

using Style = QELHomeScreenAppearanceHelper;

constexpr float kButtonHeight = 30;

// Answers null for Unknown, which createWithDataObject() passes on to its caller. Without a
// default case, a compiler can warn when a new kind is not handled here.
HomeScreenViewPtr makeViewOfType(HomeScreenViewType type, const HomeScreenViewObjectPtr& entry)
{
    switch (type) {
    case HomeScreenViewType::CoverFlow:
        return make<QELHomeScreenViewCoverFlow>(entry);
    case HomeScreenViewType::Edition:
        return make<QELHomeScreenViewSingleClickableView>(entry);
    case HomeScreenViewType::Articles:
        return make<QELHomeScreenViewArticle>(entry);
    case HomeScreenViewType::PDF:
        return make<QELHomeScreenViewPDF>(entry);
    case HomeScreenViewType::Issue:
        return make<QELHomeScreenViewIssue>(entry);
    case HomeScreenViewType::Unknown:
        break;
    }
    return nullptr;
}

// Gives the button the font, and answers the width that its title needs in it.
float fitTitle(Button& button, const Font& font)
{
    button.titleLabel()->setFont(font);
    return measureText(button.title(), font, {unlimitedLength, kButtonHeight}).width;
}

} // namespace

HomeScreenViewPtr QELHomeScreenView::createWithDataObject(
    const HomeScreenViewObjectPtr& entry, const QELHomeScreenLayoutInfo& layout)
{
    const HomeScreenViewType type = QELHomeScreenViewDO::typeForString(entry->viewType);
    const HomeScreenViewPtr view = makeViewOfType(type, entry);
    if (view) {
        // The entry gives its width as a share of the host's for this kind of device: a share of
        // 0.5 in a host 1024 points wide makes a box of 512.
        const float width = frameWidth(layout.hostViewController()->view()) * entry->widthFor(homeLayoutKeyForDevice());
        view->setFrame(
            {0, 0, width, type == HomeScreenViewType::CoverFlow ? layout.coverFlowHeight() : layout.boxHeight()});
    }
    return view;
}

QELHomeScreenView::QELHomeScreenView(HomeScreenViewObjectPtr dataObject)
    : m_dataObject(std::move(dataObject))
{
}

QELHomeScreenView::QELHomeScreenView(const Rect& frame)
    : View(frame)
{
}

// The title button must come before the show-more button, which takes its height on the page from
// the title's frame. Subclasses call this first, then change the controls it has made.
void QELHomeScreenView::setup()
{
    View::setup();
    addTitleButton();
    addShowMoreButton();
    addActivityIndicator();
}

QString QELHomeScreenView::parameter(const char* name) const
{
    return m_dataObject ? m_dataObject->parameter(name) : QString();
}

float QELHomeScreenView::horizontalInset() { return isTablet() ? 30 : 15; }

float QELHomeScreenView::verticalInset() { return isTablet() ? 17 : 10; }

void QELHomeScreenView::addTitleButton()
{
    m_titleButton = add<Button>();
    m_titleButton->setTitle("Siste TQ+ utgave");
    // Places the title alone, since the show-more button does not exist yet at this point in
    // setup().
    updateTitleButtonPosition();
}

void QELHomeScreenView::addShowMoreButton()
{
    m_showMoreButton = add<Button>();
    m_showMoreButton->setTitle(parameter("moreButtonText"));
    m_showMoreButton->onTap(lifetime(), [this] { showMore(); });
    updateShowMoreButtonPosition();
}

void QELHomeScreenView::addActivityIndicator()
{
    m_activityIndicator = add<Spinner>(SpinnerStyle::Gray);
    m_activityIndicator->setCenter(bounds().center());
    // Flexible margins keep the spinner in the middle when the box changes its size.
    m_activityIndicator->setAutoresizing(Flexible::Margins);
    m_activityIndicator->startAnimating();
}

void QELHomeScreenView::setAppearance(int appearance)
{
    m_appearance = appearance;
    updateButtonLayoutAndPosition();
}

// The title goes first, because the show-more button is aligned to it. Call this again after a
// change of title or width, as both frames are computed from measured text and one also from the
// box's width.
void QELHomeScreenView::updateButtonLayoutAndPosition()
{
    updateTitleButtonPosition();
    updateShowMoreButtonPosition();
}

void QELHomeScreenView::updateTitleButtonPosition()
{
    const float width = fitTitle(*m_titleButton, Style::titleFontForAppearance(m_appearance));
    ensureAnchorPointIsSetToZero(*m_titleButton->layer());
    m_titleButton->setFrame({horizontalInset(), verticalInset(), width, kButtonHeight});
    m_titleButton->setTitleColor(Style::buttonTextColorForAppearance(m_appearance));
}

void QELHomeScreenView::updateShowMoreButtonPosition()
{
    const float width = fitTitle(*m_showMoreButton, Style::buttonFontForAppearance(m_appearance));
    // Aligned to the right edge: on the tablet, a box of 512 and a title of 80 give x = 512 - 30 -
    // 80 = 402, and y = 17 - 1 = 16.
    const Rect place{frameWidth(this) - horizontalInset() - width, frameMinY(m_titleButton) - 1, width, kButtonHeight};
    m_showMoreButton->setFrame(place.integral());
    m_showMoreButton->setTitleColor(Style::buttonTextColorForAppearance(m_appearance));
}

void QELHomeScreenView::showMore()
{
    // Looked up at the time of the tap, so the callback may be set after setup(). With none set, a
    // tap does nothing.
    if (onShowMore)
        onShowMore();
}

// The outline is a copy of the bounds as they are now, so give the view its size first and call
// this again if the size changes.
void QELHomeScreenView::addPaperShadow(View& view)
{
    QPainterPath outline;
    outline.addRect(view.bounds().toQt());
    Layer& layer = *view.layer();
    layer.setShadowPath(outline);
    layer.setShadowColor(Color::black());
    layer.setShadowOpacity(0.22f);
    layer.setShadowRadius(4);
    layer.setShadowOffset({0, 2});
}

} // namespace lumora
