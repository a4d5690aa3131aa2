// How the time to lay out an issue's cards grows with its articles.
#include "support/ratio.h"
#include "ui/cards/group/group_layout.h"
#include "ui/components/appearance_proxy.h"

namespace lumora {
namespace {

// Times the layout of cards for issues built from made-up JSON, and divides by the number of
// articles. Each run sets an issue of 150, 600 or 2,400 articles against one of 50, with the same
// layout and width, so a cost per article that rises with length shows in the ratio. Without the
// stylesheet a run reports an error and measures nothing.
constexpr int articlesInSection = 10;

QJsonObject articleJson(const QString& id, int number)
{
    static const QStringList titles = {"Ny bro åpnet i natt", "Regjeringen vil bygge ny kraftlinje over fjellet",
        "Stortingsrepresentant vil frede blåbærsyltetøyet"};
    // `number` restarts in each section, so the three titles come in the same mix (four, three,
    // three) however long the issue is.
    const QJsonObject card{{"title", titles[number % titles.size()]},
        {"preamble", "Vedtaket kom etter en lang natt med forhandlinger, og får følger for hele landsdelen."}};
    return {{"articleId", id},
        {"formats", QJsonObject{{deviceArticleFormat(), QJsonObject{{"metaArticleCardPresentation", card}}}}}};
}

IssuePtr issueOf(int articleCount)
{
    QJsonArray articles;
    QJsonArray sections;
    // Sections are always whole, so 50 gives five of them and 51 would give six. The id is the
    // size before the append, which numbers articles from 0 across sections and links each item to
    // its article.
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

double secondsPerArticle(const QELIssue& issue)
{
    const auto layOut = [&] {
        benchmark::DoNotOptimize(QELArticleCPGroupViewLayoutHelper::groupSectionsForIssue(
            issue, QELArticleCPGroupViewLayoutSimplePad, 1024));
    };
    return secondsOf(layOut) / double(issue.articles().size());
}

void layOutIssue(benchmark::State& state)
{
    if (!applyAppStylesheet())
        return state.SkipWithError("No stylesheet");
    const IssuePtr small = issueOf(5 * articlesInSection);
    const IssuePtr large = issueOf(int(state.range()));
    secondsPerArticle(*small); // Loads the fonts and the dictionary.

    const double ratio = medianRatio(
        state, [&] { return secondsPerArticle(*large); }, [&] { return secondsPerArticle(*small); });
    reportRatio(state, "Laying out one article's card, against that in an issue of 50", ratio, atMost(1.5));
}

BENCHMARK(layOutIssue)->Arg(150)->Arg(600)->Arg(2400)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lumora
