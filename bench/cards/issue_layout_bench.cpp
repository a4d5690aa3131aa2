// How the time to lay out an issue's cards grows with its articles. The counter "ratio" is the time for each article
// as a multiple of that in a small issue, so linear growth keeps it near 1.
#include "ui/cards/group/group_layout.h"
#include "ui/components/appearance_proxy.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace lumora {
namespace {

constexpr int articlesInSection = 10;

QJsonObject articleJson(const QString& id, int number)
{
    static const QStringList titles = {"Ny bro åpnet i natt", "Regjeringen vil bygge ny kraftlinje over fjellet",
        "Stortingsrepresentant vil frede blåbærsyltetøyet"};
    const QJsonObject card{{"title", titles[number % titles.size()]},
        {"preamble", "Vedtaket kom etter en lang natt med forhandlinger, og får følger for hele landsdelen."}};
    return {{"articleId", id},
        {"formats", QJsonObject{{deviceArticleFormat(), QJsonObject{{"metaArticleCardPresentation", card}}}}}};
}

IssuePtr issueOf(int articleCount)
{
    QJsonArray articles;
    QJsonArray sections;
    while (articles.size() < articleCount) {
        QJsonArray items;
        for (int number = 0; number < articlesInSection; ++number) {
            const QString id = QString::number(articles.size());
            articles.append(articleJson(id, number));
            items.append(QJsonObject{{"id", id}, {"type", "article"}});
        }
        sections.append(QJsonObject{{"items", items}});
    }
    return JsonMapper::build<QELIssue>({{"articles", articles}, {"sections", sections}});
}

double secondsToLayOut(const QELIssue& issue)
{
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(
        QELArticleCPGroupViewLayoutHelper::groupSectionsForIssue(issue, QELArticleCPGroupViewLayoutSimplePad, 1024));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void layOutIssue(benchmark::State& state)
{
    const IssuePtr small = issueOf(5 * articlesInSection);
    const IssuePtr large = issueOf(int(state.range()));
    secondsToLayOut(*small); // Loads the fonts and the dictionary.

    // The two take turns, so whatever else the machine is doing slows both alike.
    double smallSeconds = 0;
    double largeSeconds = 0;
    for (auto _ : state) {
        smallSeconds += secondsToLayOut(*small);
        const double seconds = secondsToLayOut(*large);
        largeSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["ratio"]
        = (largeSeconds / double(large->articles().size())) / (smallSeconds / double(small->articles().size()));
}

BENCHMARK(layOutIssue)->Arg(150)->Arg(600)->Arg(2400)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lumora

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    if (!lumora::applyAppStylesheet())
        return EXIT_FAILURE;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
