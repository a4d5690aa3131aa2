// What the whole scale search for a card's title costs, as a multiple of one plain QTextLayout of that title.
#include "kits/text/text_box.h"
#include "support/ratio.h"

#include <QTextLayout>

namespace lumora {
namespace {

constexpr int fontSize = 35;
constexpr Size room{288, 140};

// Breaks the title into lines of the room's width at one fixed size. The height is ignored, and
// nothing is shrunk, hyphenated or truncated, which makes this the floor that the search is
// measured against.
void layOutWithQt(const QString& title, const QFont& font)
{
    QTextLayout layout(title, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(room.width);
    layout.endLayout();
    benchmark::DoNotOptimize(layout.lineCount());
}

void fitTitle(benchmark::State& state, const QString& title)
{
    const auto hyphenator = QELOpenOfficeHyphenator::withBundleName("Hyphenate", "hyph_nb_NO", "nb_NO");
    const Font font = Font::named("CharisSIL-Bold", fontSize).value();
    const AttributedString text(title, {.font = font, .paragraphStyle = ParagraphStyle{.lineHeightMultiple = 0.8f}});
    // The point size of -1 leaves the size to setPixelSize below.
    QFont qtFont(font.familyName(), -1, QFont::Bold);
    qtFont.setPixelSize(fontSize);
    qtFont.setHintingPreference(QFont::PreferNoHinting);

    // The text, font and hyphenator are made once outside, so the timing covers the search alone.
    const auto search = [&] {
        benchmark::DoNotOptimize(QELTextBoxHelper::boxWithAttributedString(
            text, 0.5, 4, room, QELTextPenaltySystem::leastTruncationAndHyphenation(), hyphenator));
    };
    // The reference builds a new QTextLayout in every round, so no round profits from the line
    // breaks of the one before.
    const double ratio = medianRatio(
        state, [&] { return secondsOf(search); }, [&] { return secondsOf([&] { layOutWithQt(title, qtFont); }); });
    reportRatio(state, "Fitting a title, against one QTextLayout of it", ratio, atMost(5));
}

// Each capture registers a benchmark of its own, such as fitTitle/fitsAtOnce, with its own ratio.
BENCHMARK_CAPTURE(fitTitle, fitsAtOnce, "Ny bro åpnet i natt");
BENCHMARK_CAPTURE(fitTitle, mustShrink, "Regjeringen vil bygge ny kraftlinje over fjellet innen fem år");
BENCHMARK_CAPTURE(fitTitle, longWords, "Stortingsrepresentant vil frede blåbærsyltetøyet");
BENCHMARK_CAPTURE(fitTitle, mustHyphenate, "Menneskerettighetsorganisasjonssekretariatet svarer");

} // namespace
} // namespace lumora
