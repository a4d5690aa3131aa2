/*
 * Fetches single article pages from the test newsstand and checks which text or which error comes
 * out. A test first changes the served article, then calls fetch(), which builds a new store,
 * waits for its signal to end and hands back the recording. Since the store is new each time, an
 * earlier article can matter only through a copy kept outside it.
 */
#include "screens/reader/page/article_page_store.h"

#include "fixtures/newsstand_fixture.h"
#include "support/log_capture.h"
#include "support/recorder.h"

#include <QJsonArray>

namespace lumora {
namespace {

class ArticlePageStoreTest : public NewsstandTest {
protected:
    // Without a date, the server is asked even when there is a stored copy.
    std::unique_ptr<Recorder<ArticlePageSource>> fetch(int page, const QString& format = deviceArticleFormat()) const
    {
        const QELArticlePageStoreSimple store(
            {.articleId = articleId, .issueId = issueId, .publicationId = sample::daily, .formatName = format}, page);
        auto recorder = std::make_unique<Recorder<ArticlePageSource>>(store.getPageAsStringAndAssetsBaseURL());
        EXPECT_TRUE(recorder->waitForEnd());
        settle();
        return recorder;
    }

    void servePages(const QStringList& words)
    {
        QJsonArray pages;
        for (const QString& word : words)
            pages.append(QJsonObject{{"text", word}});
        // Replaces the formats as a whole, so the device's own is the one left and "watch" is
        // missing.
        newsstand.editDocument("/api/v1/articles/" + articleId, [pages](QJsonObject& article) {
            article["formats"] = QJsonObject{{deviceArticleFormat(), QJsonObject{{"pages", pages}}}};
        });
    }

    static bool failedWith(const Recorder<ArticlePageSource>& recorder, PageStoreError code)
    {
        return recorder.error() && recorder.error()->is(QELArticlePageStoreErrorDomain, int(code));
    }

    const LogCapture log;
    // Has to precede articleId, which is looked up with it.
    const QString issueId = newsstand.latestIssueId();
    const QString articleId = newsstand.articles(issueId).first().id;
};

TEST_F(ArticlePageStoreTest, NamesWhatIsMissing)
{
    // The fault strikes once, so the fetches after it get through.
    newsstand.addFault({.pattern = "/articles/", .times = 1});
    EXPECT_TRUE(failedWith(*fetch(0), PageStoreError::FetchFailed));

    servePages({"first", "second"});
    EXPECT_TRUE(fetch(1)->values().at(0).json.contains("second"));
    EXPECT_TRUE(failedWith(*fetch(2), PageStoreError::NoSuchPage));
    EXPECT_TRUE(failedWith(*fetch(0, "watch"), PageStoreError::NoSuchFormat));
}

TEST_F(ArticlePageStoreTest, OnlyTheLastArticleDecidesWhetherAPageExists)
{
    servePages({"old"});
    fetch(0);

    servePages({"new", "added"});
    // The copy from the first fetch has one page. Judged by it, page 1 would be missing, yet the
    // new article must yield one value and no error.
    const auto added = fetch(1);
    EXPECT_TRUE(added->completed());
    ASSERT_EQ(added->values().size(), 1u);
    EXPECT_TRUE(added->values()[0].json.contains("added"));

    servePages({"cut"});
    // The reverse: the earlier article had a page 1, but the latest does not.
    EXPECT_TRUE(failedWith(*fetch(1), PageStoreError::NoSuchPage));
}

} // namespace
} // namespace lumora
