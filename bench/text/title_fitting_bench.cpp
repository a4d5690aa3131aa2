// What the whole scale search for a card's title costs, as a multiple of one plain QTextLayout of that title.
// The counter "ratio" should stay below 5.
#include "kits/text/text_box.h"

#include <QGuiApplication>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <chrono>

namespace lumora {
namespace {

constexpr int fontSize = 35;
constexpr Size room{288, 140};

void layOutWithQt(const QString& title, const QFont& font)
{
    QTextLayout layout(title, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(room.width);
    layout.endLayout();
    benchmark::DoNotOptimize(layout.lineCount());
}

template<typename Work>
double secondsOf(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::ranges::nth_element(values, values.begin() + std::ssize(values) / 2);
    return values[values.size() / 2];
}

void fitTitle(benchmark::State& state, const QString& title)
{
    const auto hyphenator = QELOpenOfficeHyphenator::withBundleName("Hyphenate", "hyph_nb_NO", "nb_NO");
    const Font font = Font::named("CharisSIL-Bold", fontSize).value();
    const AttributedString text(title, {.font = font, .paragraphStyle = ParagraphStyle{.lineHeightMultiple = 0.8f}});
    QFont qtFont(font.familyName(), -1, QFont::Bold);
    qtFont.setPixelSize(fontSize);
    qtFont.setHintingPreference(QFont::PreferNoHinting);

    // The two take turns, so whatever else the machine is doing slows both alike.
    std::vector<double> ratios;
    for (auto _ : state) {
        const double search = secondsOf([&] {
            benchmark::DoNotOptimize(QELTextBoxHelper::boxWithAttributedString(
                text, 0.5, 4, room, QELTextPenaltySystem::leastTruncationAndHyphenation(), hyphenator));
        });
        ratios.push_back(search / secondsOf([&] { layOutWithQt(title, qtFont); }));
        state.SetIterationTime(search);
    }
    state.counters["ratio"] = median(ratios);
}

BENCHMARK_CAPTURE(fitTitle, fitsAtOnce, "Ny bro åpnet i natt")->UseManualTime();
BENCHMARK_CAPTURE(fitTitle, mustShrink, "Regjeringen vil bygge ny kraftlinje over fjellet innen fem år")
    ->UseManualTime();
BENCHMARK_CAPTURE(fitTitle, longWords, "Stortingsrepresentant vil frede blåbærsyltetøyet")->UseManualTime();
BENCHMARK_CAPTURE(fitTitle, mustHyphenate, "Menneskerettighetsorganisasjonssekretariatet svarer")->UseManualTime();

} // namespace
} // namespace lumora

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
