/*
 * Checks which kind of contents screen the helper makes for a publication and which of them can do
 * without an issue id.
 */
#include "screens/contents/toc_helper.h"

#include "contents_fixture.h"
#include "screens/contents/cards/vertical_cards_toc.h"
#include "screens/contents/edition/edition_toc.h"
#include "screens/contents/fold/multi_issue_toc.h"
#include "support/log_capture.h"

namespace lumora {
namespace {

using TOCHelperTest = ContentsTest;

// The cast gives null both for another kind of screen and for no screen at all, so false covers
// the two cases alike.
template<typename Kind>
bool isMadeFor(const QString& publicationId, const QString& issueId)
{
    return std::dynamic_pointer_cast<Kind>(QELTOCHelper::issueTOCControllerForPublicationId(publicationId, issueId))
        != nullptr;
}

TEST_F(TOCHelperTest, MakesTheConfiguredKindAndOtherwiseTheVerticalCards)
{
    EXPECT_TRUE(isMadeFor<QELSingleIssueVerticalArticleCardPresentationTOC>(sample::daily, "any"));
    EXPECT_TRUE(isMadeFor<QELSingleIssueHorizontalScreenshotTOC>(sample::weekend, "any"));
    EXPECT_TRUE(isMadeFor<QELMultiIssueVerticalArticleCardPresentationTOC>(sample::latest, "any"));
    EXPECT_TRUE(isMadeFor<QELSingleIssueVerticalArticleCardPresentationTOC>("unheard-of", "any"));
    // A type that is not known must still lead to a usable screen, so a name that resembles a real
    // kind falls back to the vertical cards as well.
    for (const char* type : {"", "SingleIssueHorizontalScreenshot"})
        EXPECT_EQ(QELTOCHelper::issueTOCClassForType(type), TOCKind::SingleIssueVerticalArticleCardPresentation);
}

TEST_F(TOCHelperTest, OnlyThePagerOfIssuesOpensWithoutAnIssueId)
{
    const LogCapture log;
    EXPECT_FALSE(QELTOCHelper::issueTOCControllerForPublicationId(sample::daily, ""));
    EXPECT_FALSE(QELTOCHelper::issueTOCControllerForPublicationId(sample::weekend, {}));
    EXPECT_TRUE(log.contains("without an issue id"));
    // The pager has a list of issues to choose from, while the other two are tied to a single
    // issue and are refused without its id.
    EXPECT_TRUE(QELTOCHelper::issueTOCControllerForPublicationId(sample::latest, {}));
}

} // namespace
} // namespace lumora
