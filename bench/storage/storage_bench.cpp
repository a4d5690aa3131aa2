// How reading an issue grows with its articles, and finding an asset's routes with the routing table.
// Compare the lines of one run: "per_article" should stay level, and so should the time of a route lookup.
#include "core/foundation/offline_helper.h"
#include "core/model/issue.h"
#include "core/storage/offline_storage.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace lumora {
namespace {

constexpr int kArticlesInASection = 20;
constexpr int kAssetsInAnIssue = 500;

QString articleId(int index) { return "article-" + QString::number(index); }

QString assetUrl(int index) { return "https://assets.example/" + QString::number(index) + ".jpg"; }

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
        if (items.size() == kArticlesInASection)
            sections += QJsonObject{{"items", std::exchange(items, {})}};
    }
    return QJsonDocument({{"id", "issue"}, {"articles", articles}, {"sections", sections}}).toJson();
}

void reportTimePerArticle(benchmark::State& state)
{
    using benchmark::Counter;
    state.counters["per_article"]
        = Counter(double(state.range()), Counter::kIsIterationInvariantRate | Counter::kInvert);
}

void parseIssue(benchmark::State& state)
{
    const QByteArray json = issueJson(int(state.range()));
    for (auto _ : state)
        benchmark::DoNotOptimize(dataObjectFromJsonData<QELIssue>(json));
    reportTimePerArticle(state);
}
BENCHMARK(parseIssue)->Arg(100)->Arg(300)->Arg(1000);

void lookUpEveryArticle(benchmark::State& state)
{
    const IssuePtr issue = dataObjectFromJsonData<QELIssue>(issueJson(int(state.range()))).value();
    for (auto _ : state) {
        for (const ArticleSummaryPtr& article : issue->articles()) {
            benchmark::DoNotOptimize(issue->summaryForID(article->articleId));
            benchmark::DoNotOptimize(issue->indexOfArticleWithID(article->articleId));
        }
    }
    reportTimePerArticle(state);
}
BENCHMARK(lookUpEveryArticle)->Arg(100)->Arg(300)->Arg(1000);

void lookUpAssetRoute(benchmark::State& state)
{
    const QTemporaryDir folder;
    const QELOfflineStorage storage(folder.filePath("routes.sqlite3"));
    QStringList hashes;
    storage.dbQueue()->inTransaction([&](Database& database) {
        for (int index = 0; index < state.range(); ++index) {
            hashes += QELOfflineHelper::md5(assetUrl(index));
            QELOfflineStorage::addAssetEntryForHash(
                hashes.back(), "daily", QString::number(index / kAssetsInAnIssue), assetUrl(index), database);
        }
        return TransactionEnd::Commit;
    });

    // A large prime stride visits the whole table without favouring the pages that were read last.
    qsizetype next = 0;
    for (auto _ : state) {
        next = (next + 7919) % hashes.size();
        if (storage.assetEntriesForHash(hashes[next]).size() != 1)
            state.SkipWithError("A route is missing");
    }
}
BENCHMARK(lookUpAssetRoute)->Arg(1000)->Arg(100'000);

} // namespace
} // namespace lumora

BENCHMARK_MAIN();
