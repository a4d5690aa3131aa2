/*
 * Shows the first articles of an issue as a column of cards and opens the one that is tapped.
 * setup() prepares the title and the transition helper, then starts a model whose issues arrive
 * through setIssue(). New issues and changes of size both lead to
 * updateCardsDueToLayoutOrDataChanges(), which makes, places and fills the cards. A card's tag
 * ties the steps together: it gives the card's place in the column and its article's index in
 * m_summaries.
 */
#include "screens/home/views/article_view.h"

#include "kits/geometry/accessors.h"
#include "platform/base/device.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/spinner.h"
#include "platform/ui/view_animation.h"
#include "screens/reader/article_page_scroller.h"
#include "ui/cards/card_view.h"
#include "ui/navigation/controller_transition_helper.h"

namespace lumora {

namespace {

constexpr int kCardCount = 3;
constexpr double kCardFadeDuration = 0.2;

} // namespace

float QELHomeScreenViewArticle::cardTopMargin() { return isTablet() ? 58 : 45; }

float QELHomeScreenViewArticle::cardBottomMargin() { return isTablet() ? 30 : 15; }

float QELHomeScreenViewArticle::cardPadding() { return isTablet() ? 20 : 10; }

// In a box as wide as a phone's screen, this leaves 15 points on either side once the card is
// centred.
float QELHomeScreenViewArticle::cardWidth() { return isTablet() ? 450 : Device::screenSize().width - 30; }

void QELHomeScreenViewArticle::setup()
{
    QELHomeScreenView::setup();
    titleButton()->setTitle(parameter("headerText"));
    titleButton()->onTap(lifetime(), [this] { titlePressed(); });
    // The helper must exist before fetchIssue(), because setIssue() and the making of cards both
    // use it.
    m_transitionHelper = make<QELControllerTransitionHelper>();
    m_transitionHelper->pushInfo = guarded(this, [this](View& card) { return pushInfoForCard(card); });
    fetchIssue();
}

void QELHomeScreenViewArticle::fetchIssue()
{
    // The model takes the issue id first, as the reader does, while the action in titlePressed()
    // takes the publication id first.
    m_model = make<QELAutoUpdatedIssueModel>(parameter("issueId"), parameter("pubId"));
    m_model->issue.signal() | subscribe(lifetime(), [this](const IssuePtr& issue) {
        setIssue(issue);
        activityIndicator()->stopAnimating();
    });
}

void QELHomeScreenViewArticle::setIssue(IssuePtr issue)
{
    m_issue = std::move(issue);
    // The issue is kept at once, but the cards wait for a running transition to end, so that they
    // are not moved or refilled in the middle of it.
    m_transitionHelper->performWhenNotTransitioning(guarded(this, [this] { updateCardsDueToLayoutOrDataChanges(); }));
}

void QELHomeScreenViewArticle::setFrame(const Rect& frame)
{
    const Rect before = bounds();
    QELHomeScreenView::setFrame(frame);
    // A frame that moves the box without changing its bounds leaves the cards alone, which spares
    // them a new drawing.
    if (bounds() != before)
        updateCardsDueToLayoutOrDataChanges();
}

void QELHomeScreenViewArticle::setBounds(const Rect& newBounds)
{
    const Rect before = bounds();
    QELHomeScreenView::setBounds(newBounds);
    if (bounds() != before)
        updateCardsDueToLayoutOrDataChanges();
}

void QELHomeScreenViewArticle::updateCardsDueToLayoutOrDataChanges()
{
    // The size and the issue can come in either order. Whichever is first stops here, and the
    // second one gets the cards made.
    if (boundsHeight(this) <= 0 || !m_issue)
        return;
    updateButtonLayoutAndPosition();
    guaranteeCardViews();
    positionCards();
    setupDataOnCards();
}

void QELHomeScreenViewArticle::guaranteeCardViews()
{
    // Later calls find the cards in place and add none. The tag is read before the card joins the
    // list, so the tags are 0, 1 and 2, and a card stays invisible until its content is ready.
    while (std::ssize(m_cards) < kCardCount) {
        const auto card = add<QELArticleCPView>();
        card->setAlpha(0);
        card->setTag(int(m_cards.size()));
        m_transitionHelper->manageView(*card);
        m_cards.push_back(card);
    }
}

void QELHomeScreenViewArticle::positionCards()
{
    // On the tablet, a box 425 high has gaps of 58 + 30 + 2 * 20 = 128, so each card is (425 -
    // 128) / 3 = 99 high. The cards start at 58, 177 and 296, and the last ends at 395, which
    // leaves the bottom margin of 30.
    const float gaps = cardTopMargin() + cardBottomMargin() + (kCardCount - 1) * cardPadding();
    const float height = (boundsHeight(this) - gaps) / kCardCount;
    const float x = (boundsWidth(this) - cardWidth()) / 2;
    for (const auto& card : m_cards) {
        // First, since a card that is shrunk under a finger would take the frame as its shrunken one.
        m_transitionHelper->resetStateForView(*card);
        card->setFrame({x, cardTopMargin() + float(card->tag()) * (height + cardPadding()), cardWidth(), height});
    }
}

void QELHomeScreenViewArticle::setupDataOnCards()
{
    const auto& articles = m_issue->sortedArticleList();
    // The number of cards sets the limit, so guaranteeCardViews() must have run. An issue with two
    // articles gives two summaries, and the card tagged 2 is emptied below.
    m_summaries.assign(articles.begin(), articles.begin() + std::min(std::ssize(articles), std::ssize(m_cards)));
    for (const auto& card : m_cards) {
        if (card->tag() < std::ssize(m_summaries)) {
            showArticleOnCard(*m_summaries[card->tag()], *card);
        } else {
            // Cancelling comes before clearing, so that an earlier article still being drawn does
            // not come back on the emptied card.
            card->cancelSetup();
            card->clear();
            card->setAlpha(0);
        }
    }
}

void QELHomeScreenViewArticle::showArticleOnCard(const QELArticleSummary& article, QELArticleCPView& card)
{
    // By the time that the drawing ends, a shorter issue may have left the card without an article.
    const Task fadeIn = guarded(this, [this, &card] {
        if (card.tag() < std::ssize(m_summaries))
            animate({.duration = kCardFadeDuration, .allowsUserInteraction = true}, [&] { card.setAlpha(1); });
    });
    // An article may have no format; the card is then set up with a null presentation. Both
    // callbacks run the same fade, so the card appears whichever of them is called.
    const CafSummaryPtr format = article.anyFormat();
    card.setupAsyncWithData(
        format ? format->cardPresentation : nullptr, {m_issue->publicationId, m_issue->issueId},
        QELArticleCPLayoutType::ImageOnLeft, QELArticleCPStyles::defaultDeviceSpecificStyles(),
        [fadeIn](const CardInstructionsPtr&) { fadeIn(); }, fadeIn);
}

std::optional<QELControllerPushInfo> QELHomeScreenViewArticle::pushInfoForCard(const View& card) const
{
    // An emptied card has a tag past the end of the summaries and gives nothing to push. The test
    // also keeps the index below in range.
    if (card.tag() >= std::ssize(m_summaries) || !m_issue)
        return std::nullopt;
    const auto reader = make<QELArticlePageScroller>(m_model->issueId(), m_issue->publicationId);
    return QELControllerPushInfo{
        .controller = reader, .readySignal = reader->displayArticleWithId(m_summaries[card.tag()]->articleId)};
}

void QELHomeScreenViewArticle::titlePressed()
{
    // No article id is sent, so the start page's controller opens the issue's table of contents.
    if (onTitlePress)
        onTitlePress({{parameter("pubId"), parameter("issueId")}});
}

} // namespace lumora
