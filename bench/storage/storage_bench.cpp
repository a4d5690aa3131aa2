// How reading an issue grows with its articles, and finding an asset's routes with the routing table.
#include "core/foundation/offline_helper.h"
#include "core/model/issue.h"
#include "core/storage/offline_storage.h"
#include "platform/base/assert.h"
#include "support/ratio.h"

#include <QTemporaryDir>

namespace lumora {
namespace {

// Divides both issue sizes used below, 100 and 1,000, so the last section is full as well.
constexpr int kArticlesInASection = 20;
constexpr int kLookups = 1000;
constexpr int kAssetsInAnIssue = 500;

QString articleId(int index) { return "article-" + QString::number(index); }

QString assetUrl(int index) { return "https://assets.example/" + QString::number(index) + ".jpg"; }

// The same format object goes under both keys of every article, so the work per article is
// constant and only the number of articles differs between two issues.
QByteArray issueJson(int articleCount)
{
    const QJsonObject format = QJsonDocument::fromJson(R"({
        "title": "Ny bro over fjorden", "numberOfPages": 3, "updated": "2014-10-06T08:30:05Z",
        "coverImage": {"baseUrl": "https://images.example/", "identifier": "bro",
                       "originalDimensions": {"width": 1600, "height": 900}},
        "metaArticleCardPresentation": {"title": "Ny bro", "preamble": "Snoren ble klippet i går.", "imagesPreSized":
            {"16_9": [{"width": 320, "height": 180, "url": "https://images.example/320.jpg"},
                      {"width": 640, "height": 360, "url": "https://images.example/640.jpg"}]}}})")
                                   .object();

    QJsonArray articles;
    QJsonArray sections;
    QJsonArray items;
    for (int index = 0; index < articleCount; ++index) {
        const QJsonObject formats{{"iphone", format}, {"ipad_landscape", format}};
        articles += QJsonObject{{"articleId", articleId(index)}, {"formats", formats}};
        items += QJsonObject{{"id", articleId(index)}, {"type", "article"}};
        // Articles enter a section only once it is full, and the exchange leaves `items` empty for
        // the next one. 100 articles give 5 sections and 1,000 give 50. A count that is not a
        // multiple of 20 would leave its last articles in no section.
        if (items.size() == kArticlesInASection)
            sections += QJsonObject{{"items", std::exchange(items, {})}};
    }
    return QJsonDocument({{"id", "issue"}, {"articles", articles}, {"sections", sections}}).toJson();
}

double secondsToParse(const QByteArray& json)
{
    return secondsOf([&] { benchmark::DoNotOptimize(dataObjectFromJsonData<QELIssue>(json)); });
}

void parseIssue(benchmark::State& state)
{
    const QByteArray large = issueJson(1000), small = issueJson(100);
    // The large issue has ten times the articles, so its time is divided by 10 and both sides
    // stand for 100 articles. Parsing in linear time gives a ratio near 1, and quadratic time one
    // near 10.
    const double ratio = medianRatio(
        state, [&] { return secondsToParse(large) / 10; }, [&] { return secondsToParse(small); });
    reportRatio(state, "Parsing one article of 1,000, against one of 100", ratio, atMost(1.5));
}
BENCHMARK(parseIssue);

double secondsToFindArticles(const QELIssue& issue)
{
    return secondsOf([&] {
        // Both issues get the same 1,000 lookups: each article once among 1,000, ten times among
        // 100. The issue must not be empty, since its size is the divisor.
        for (size_t lookup = 0; lookup < kLookups; ++lookup) {
            const QString& id = issue.articles()[lookup % issue.articles().size()]->articleId;
            benchmark::DoNotOptimize(issue.summaryForID(id));
            benchmark::DoNotOptimize(issue.indexOfArticleWithID(id));
        }
    });
}

void lookUpArticle(benchmark::State& state)
{
    // Both issues are parsed before the measuring starts, so only the lookups are timed.
    const IssuePtr large = dataObjectFromJsonData<QELIssue>(issueJson(1000)).value();
    const IssuePtr small = dataObjectFromJsonData<QELIssue>(issueJson(100)).value();
    const double ratio = medianRatio(
        state, [&] { return secondsToFindArticles(*large); }, [&] { return secondsToFindArticles(*small); });
    reportRatio(state, "Finding an article among 1,000, against among 100", ratio, atMost(2));
}
BENCHMARK(lookUpArticle);

// Fills a table when constructed and times lookups in it when called. The const members rule out
// copying and moving, so an instance has to reach medianRatio as a temporary, which is built
// directly in the parameter.
class RouteLookup {
public:
    explicit RouteLookup(int rows)
    {
        // One transaction holds all the rows, so filling the table costs one commit and not one
        // for each row.
        m_storage.dbQueue()->inTransaction([&](Database& database) {
            for (int index = 0; index < rows; ++index) {
                m_hashes += QELOfflineHelper::md5(assetUrl(index));
                QELOfflineStorage::addAssetEntryForHash(
                    m_hashes.back(), "daily", QString::number(index / kAssetsInAnIssue), assetUrl(index), database);
            }
            return TransactionEnd::Commit;
        });
    }

    double operator()()
    {
        return secondsOf([this] {
            // `m_next` outlives the call, so each round goes on where the last one stopped. The
            // stride shares no factor with 1,000 or 100,000, so no row repeats before all have
            // been visited. With 100,000 rows the thirteenth step, 102,947, wraps to 2,947.
            for (int lookup = 0; lookup < kLookups; ++lookup) {
                // A large prime stride visits the whole table without favouring the pages that were read last.
                m_next = (m_next + 7919) % m_hashes.size();
                LUMORA_ASSERT(m_storage.assetEntriesForHash(m_hashes[m_next]).size() == 1, "A route is missing");
            }
        });
    }

private:
    // Declared before the storage, which needs its path and is destroyed first, while the folder
    // still exists.
    const QTemporaryDir m_folder;
    const QELOfflineStorage m_storage{m_folder.filePath("routes.sqlite3")};
    QStringList m_hashes;
    qsizetype m_next = 0;
};

void lookUpAssetRoute(benchmark::State& state)
{
    // The tables differ by a factor of 100, so a search that read every row would push the ratio
    // towards 100.
    const double ratio = medianRatio(state, RouteLookup(100'000), RouteLookup(1000));
    reportRatio(state, "Finding an asset's routes among 100,000 rows, against among 1,000", ratio, atMost(2));
}
BENCHMARK(lookUpAssetRoute);

} // namespace
} // namespace lumora
