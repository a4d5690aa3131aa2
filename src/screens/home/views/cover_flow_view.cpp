/*
 * Shows the covers of an issue's first section in a carousel and reports which article was chosen.
 * The model delivers an issue, setIssue() stores it and reloads the carousel, and the carousel
 * calls back for the count, the options and the item views. Those callbacks read m_issue, so it
 * has to be in place before a reload.
 */
#include "screens/home/views/cover_flow_view.h"

#include "kits/geometry/accessors.h"
#include "platform/base/device.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/spinner.h"
#include "ui/components/remote_image_view.h"

#include <numbers>

namespace lumora {

namespace {

// Phones show these covers too: the items are wider than they are high.
constexpr const char* kCoverFormat = "ipad_landscape";
constexpr float kTitleOverlap = 5;

Size itemSize() { return isTablet() ? Size{253, 190} : Size{249, 187}; }

} // namespace

void QELHomeScreenViewCoverFlow::setup()
{
    QELHomeScreenView::setup();
    showMoreButton()->setHidden(true);
    titleButton()->setTitle(parameter("headerText"));
    addCarousel();
    // Comes last, because a delivered issue goes straight to the carousel, which must exist by
    // then.
    fetchIssue();
}

void QELHomeScreenViewCoverFlow::addCarousel()
{
    m_carousel = add<Carousel>();
    m_carousel->dataSource = weak(this);
    m_carousel->delegate = weak(this);
    m_carousel->perspective = isTablet() ? -0.003f : -0.01f;
    m_carousel->pagingEnabled = !isTablet();
    // Matters on the tablet alone: with paging on, a release leaves this rate out of its target.
    m_carousel->decelerationRate = 0.93f;
    m_carousel->scrollSpeed = 0.69f;
    m_carousel->bounceDistance = 0.29f;
    // A carousel that shares its row must not reach over its neighbour.
    m_carousel->setClipsToBounds(true);
}

void QELHomeScreenViewCoverFlow::fetchIssue()
{
    m_model = make<QELAutoUpdatedIssueModel>(parameter("issueId"), parameter("pubId"));
    m_model->issue.signal() | subscribe(lifetime(), [this](const IssuePtr& issue) {
        setIssue(issue);
        activityIndicator()->stopAnimating();
    });
}

void QELHomeScreenViewCoverFlow::setIssue(IssuePtr issue)
{
    m_issue = std::move(issue);
    m_carousel->reloadData();
    // Follows the reload, since the target is limited to the new count: 5 articles give index 2, 4
    // also give 2, and none gives 0.
    m_carousel->scrollToItemAtIndex(isTablet() ? m_carousel->numberOfItems() / 2 : 0, false);
}

void QELHomeScreenViewCoverFlow::layoutSubviews()
{
    QELHomeScreenView::layoutSubviews();
    const float titleBottom = frameMaxY(titleButton());
    // On the phone the title ends at 10 + 30 = 40, so the carousel runs from 35 to 5 points above
    // the lower edge.
    m_carousel->setFrame({0, titleBottom - kTitleOverlap, boundsWidth(this), boundsHeight(this) - titleBottom});
    updateButtonLayoutAndPosition();
}

// At 0 the carousel asks for no views, so viewForItemAtIndex() can use m_issue without a check.
int QELHomeScreenViewCoverFlow::numberOfItemsInCarousel(Carousel&)
{
    return m_issue && !m_issue->sections().empty() ? int(m_issue->sections().front()->items.size()) : 0;
}

ViewPtr QELHomeScreenViewCoverFlow::viewForItemAtIndex(Carousel&, int index, ViewPtr reusable)
{
    const ArticleSummaryPtr article = m_issue->summaryForArticleAtIndex(index);
    const CafSummaryPtr format = article ? article->formatForKey(kCoverFormat) : nullptr;

    const auto view = reusable ? std::static_pointer_cast<QELImageView>(reusable) : make<QELImageView>();
    // The size goes first, as the shadow's outline is taken from the bounds.
    view->setFrame(Rect::ofSize(itemSize()));
    addPaperShadow(*view);
    view->setImageSource(format ? format->coverImage : nullptr, {m_issue->publicationId, m_issue->issueId},
        ContentMode::ScaleAspectFill, itemSize() * Device::screenScale());
    return view;
}

void QELHomeScreenViewCoverFlow::didSelectItemAtIndex(Carousel&, int index)
{
    const ArticleSummaryPtr article = m_issue->summaryForArticleAtIndex(index);
    if (onSelectIndex)
        onSelectIndex({{m_issue->publicationId, m_issue->issueId, article ? article->articleId : QString()}});
}

// A quarter circle shared by the default 6 items puts them 15 degrees apart. With one item in
// front, its neighbours are drawn at about 0.91 of their size on the tablet and 0.75 on the phone.
float QELHomeScreenViewCoverFlow::valueForOption(Carousel&, CarouselOption option, float defaultValue)
{
    switch (option) {
    case CarouselOption::Wrap:
        return 0;
    case CarouselOption::Arc:
        return std::numbers::pi_v<float> / 2;
    case CarouselOption::Spacing:
        return 1;
    default:
        return defaultValue;
    }
}

} // namespace lumora
