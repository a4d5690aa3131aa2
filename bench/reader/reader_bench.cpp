// Opening articles, turning pages and standing still, on a tablet. See programs.h for what is compared. It needs a
// display with room for two windows side by side.
#include "newsstand/newsstand.h"
#include "reader/programs.h"
#include "support/ratio.h"

#include <iostream>
#include <thread>

namespace lumora {
namespace {

// The bare reader has a constant of the same value and reads that many pages from "open", so the
// two must change together.
constexpr int kLivePages = 4;

// `report` runs once, and a program that stops answering fails the benchmark.
void add(const std::string& name, const std::function<void(benchmark::State&)>& report)
{
    // Holds a copy of the function, because the benchmark runs long after add() has returned.
    const auto run = [report](benchmark::State& state) {
        try {
            for ([[maybe_unused]] auto iteration : state)
                report(state);
        } catch (const std::runtime_error& error) {
            state.SkipWithError(error.what());
        }
    };
    benchmark::RegisterBenchmark(name.c_str(), run)->Iterations(1)->Unit(benchmark::kSecond);
}

double openPages(BareReader& bare, const QString& publicationId, int article)
{
    // The pages are fetched before the question is sent, so the fetching is not part of the
    // seconds that come back.
    return bare.ask("open", {{"pages", pagesFrom(publicationId, article, kLivePages)}}).toDouble();
}

// Figures that were taken in turns, so that a busy machine slows both sides alike.
struct Pairs {
    std::vector<double> subject;
    std::vector<double> reference;

    void append(const Pairs& other)
    {
        subject.insert(subject.end(), other.subject.begin(), other.subject.end());
        reference.insert(reference.end(), other.reference.begin(), other.reference.end());
    }

    // Divides the medians, so one slow round moves neither side much: subjects of 1, 1.2 and 9
    // against references of 1 give 1.2. Both lists need at least one figure.
    void report(benchmark::State& state, const std::string& what, Target target) const
    {
        state.counters["subject"] = median(subject);
        state.counters["reference"] = median(reference);
        reportRatio(state, what, median(subject) / median(reference), target);
    }
};

// Opening

struct Taps {
    Pairs first; // It starts the web engine and makes the web views.
    Pairs later; // It finds them there, with other pages in them.
};

// One app and one bare reader, each made anew and tapped twice.
Taps tapOnce()
{
    constexpr int kLaterArticle = 5;
    Taps taps;
    App app;
    // The later "tap" looks for its card on the screen that is chosen here.
    app.ask("choose", {{"title", "Dagens avis"}});
    // The app must come first, since its answer to "start" is the renderer's address that the bare
    // reader loads.
    BareReader bare(app.rendererUrl());
    for (const auto& [pairs, article] : {std::pair(&taps.first, 0), std::pair(&taps.later, kLaterArticle)}) {
        pairs->subject.push_back(app.ask("tap", {{"article", articleId(sample::daily, article)}}).toDouble());
        pairs->reference.push_back(openPages(bare, sample::daily, article));
    }
    return taps;
}

Taps measureTaps()
{
    // Taps vary more than anything else here on a busy machine.
    constexpr int kRounds = 5;
    constexpr int kTries = 3;
    Taps taps;
    // The round before the first fills the caches of the server and the system.
    for (int round = 0; round <= kRounds; ++round) {
        // A program that gives up on a busy machine costs its round another try, not the figures.
        for (int attempt = 1;; ++attempt) {
            try {
                // Both taps are kept or neither: a throw in the second drops the first as well, so
                // the two lists stay equally long.
                const Taps tapped = tapOnce();
                if (round > 0) {
                    taps.first.append(tapped.first);
                    taps.later.append(tapped.later);
                }
                break;
            } catch (const std::runtime_error& error) {
                std::cerr << "Round " << round << ", try " << attempt << ": " << error.what() << std::endl;
                // The third failure goes on to add(), which marks the benchmark as failed. An
                // earlier one repeats the same round.
                if (attempt == kTries)
                    throw;
            }
        }
    }
    return taps;
}

const Taps& taps()
{
    // Two benchmarks share these figures, and whichever runs first does the measuring. After a
    // throw the static is still unset, so the other one measures again.
    static const Taps measured = measureTaps();
    return measured;
}

void lastAgainstFirst(benchmark::State& state)
{
    constexpr int kRounds = 3;
    constexpr int kLastArticle = 149;
    App app;
    // Both articles are opened once unmeasured, so that neither side bears the cost of a first
    // opening.
    app.open(sample::daily, kLastArticle);
    app.open(sample::daily, 0);
    Pairs seconds;
    for (int round = 0; round < kRounds; ++round) {
        // Both sides are the same app here. Taking turns means that each opening leaves the other
        // article behind.
        seconds.subject.push_back(app.open(sample::daily, kLastArticle));
        seconds.reference.push_back(app.open(sample::daily, 0));
    }
    seconds.report(state, "Opening the last article of 150, against the first", atMost(1.5));
}

// Transitions

struct Transition {
    std::string name;
    QString publicationId;
    bool isDown = false;
};

const std::vector<Transition>& transitions()
{
    // The name is not sent to the programs. It labels the benchmark and is the key of the figures,
    // so it must be unique. What the app shows follows from the publication and the direction,
    // which is why one publication can stand here twice.
    static const std::vector<Transition> all{{"flat", sample::latest}, {"foldAllPages", sample::daily},
        {"foldSubpages", sample::sport}, {"flatDown", sample::weekend, true}, {"cubic", sample::culture},
        {"cardsDown", sample::culture, true}, {"fanDown", sample::food, true}, {"scale", sample::travel},
        {"cubicDown", sample::travel, true}};
    return all;
}

std::map<std::string, Pairs> measureFrameRates()
{
    constexpr int kRounds = 3;
    App app;
    BareReader bare(app.rendererUrl());
    std::map<std::string, Pairs> rates;
    // Both programs stay open throughout and show the same first page before their rounds begin.
    for (const Transition& transition : transitions()) {
        app.open(transition.publicationId, 0);
        openPages(bare, transition.publicationId, 0);
        const QJsonObject way{{"isDown", transition.isDown}};
        for (int round = 0; round < kRounds; ++round) {
            rates[transition.name].subject.push_back(app.ask("frameRate", way).toDouble());
            rates[transition.name].reference.push_back(bare.ask("frameRate", way).toDouble());
        }
    }
    return rates;
}

const Pairs& frameRates(const Transition& transition)
{
    static const auto measured = measureFrameRates();
    return measured.at(transition.name);
}

// Memory

struct Megabytes {
    double early = 0;
    double late = 0;
};

constexpr int kEarlyTurn = 20;
constexpr int kLateTurn = 200;

Megabytes turnPages(Program& program, const QJsonArray& pages)
{
    Megabytes megabytes;
    for (int turn = 1; turn <= kLateTurn; ++turn) {
        // The live pages after turn n are n to n + 3, so the one to bring in is n + 3. Turn 1
        // brings page 4, after the opening showed 0 to 3, and turn 200 brings page 203, the last
        // of the 204 fetched. The app ignores the page and turns to its own next one.
        program.ask("turn", {{"page", pages[turn + kLivePages - 1]}});
        if (turn == kEarlyTurn || turn == kLateTurn) {
            // The pages ahead are still being set.
            std::this_thread::sleep_for(std::chrono::seconds(1));
            (turn == kEarlyTurn ? megabytes.early : megabytes.late) = program.megabytes();
        }
    }
    return megabytes;
}

struct Memory {
    Megabytes app;
    Megabytes bare;
};

// One after the other, or each would be charged for only half of the libraries.
Memory measureMemory()
{
    const QJsonArray pages = pagesFrom(sample::daily, 0, kLateTurn + kLivePages);
    Memory memory;
    QString rendererUrl;
    {
        App app;
        // Copied out, because the bare reader needs the address after the app has ended with this
        // block.
        rendererUrl = app.rendererUrl();
        app.open(sample::daily, 0);
        memory.app = turnPages(app, pages);
    }
    BareReader bare(rendererUrl);
    openPages(bare, sample::daily, 0);
    memory.bare = turnPages(bare, pages);
    return memory;
}

const Memory& memory()
{
    static const Memory measured = measureMemory();
    return measured;
}

// Standing still

struct Idling {
    int frames = 0;
    double percentOfCore = 0;
};

Idling watch(App& app)
{
    constexpr std::chrono::seconds kWatch{4};
    // Frames and work left over from showing the screen must not be counted as idling.
    app.ask("rest");
    const int frames = app.ask("frameCount").toInt();
    const double before = app.processorSeconds();
    std::this_thread::sleep_for(kWatch);
    // Read before the last question is asked, so that answering it is not charged to the watch.
    // 0.02 seconds used in 4 make 0.5 per cent.
    const double used = app.processorSeconds() - before;
    return {app.ask("frameCount").toInt() - frames, 100 * used / kWatch.count()};
}

std::map<std::string, Idling> measureIdling()
{
    std::map<std::string, Idling> screens;
    App app;
    app.ask("choose", {{"title", "Forsiden"}});
    screens["home"] = watch(app);
    app.ask("choose", {{"title", "Utgavearkiv"}});
    screens["archive"] = watch(app);
    app.open(sample::daily, 0);
    screens["article"] = watch(app);
    return screens;
}

// The name must be one that measureIdling() fills in, or at() throws.
const Idling& idling(const std::string& screen)
{
    static const auto measured = measureIdling();
    return measured.at(screen);
}

// Nothing is measured here. The functions call for their figures when they run, so a benchmark
// that is left out costs nothing, unless another needs the same figures.
bool addBenchmarks()
{
    using benchmark::State;
    add("tap/first", [](State& state) {
        taps().first.report(state, "First tap to visible article, against bare web views", atMost(1.25));
    });
    add("tap/later", [](State& state) {
        taps().later.report(state, "Later tap to visible article, against bare web views", atMost(1.25));
    });
    add("lastAgainstFirst", lastAgainstFirst);
    for (const Transition& transition : transitions()) {
        // Capturing by reference works because transitions() returns a static list. The screens
        // further down are copies that end with their loop, so those functions capture by value.
        add("frameRate/" + transition.name, [&](State& state) {
            frameRates(transition)
                .report(state, "Frame rate of a page turn, against bare web views that slide", atLeast(0.9));
        });
    }
    add("memory/size", [](State& state) {
        // With a single figure on each side, the medians are the figures themselves.
        Pairs{{memory().app.late}, {memory().bare.late}}.report(
            state, "Memory with web processes after 200 page turns, against bare web views", atMost(1.5));
    });
    add("memory/growth", [](State& state) {
        // Shown for comparison and held to no target. The app is measured against its own size
        // after 20 turns.
        state.counters["bare_growth"] = memory().bare.late / memory().bare.early;
        Pairs{{memory().app.late}, {memory().app.early}}.report(
            state, "Memory with web processes after 200 page turns, against after 20", atMost(1.1));
    });
    for (const std::string screen : {"home", "archive", "article"}) {
        add("idleFrames/" + screen,
            [=](State& state) { reportRatio(state, "Frames in four idle seconds", idling(screen).frames, atMost(0)); });
        add("idleProcessor/" + screen, [=](State& state) {
            reportRatio(state, "Per cent of a core when idle", idling(screen).percentOfCore, atMost(1));
        });
    }
    return true;
}

// Giving this constant its value is what registers the benchmarks, while the program's statics are
// set up.
[[maybe_unused]] const bool areAdded = addBenchmarks();

} // namespace
} // namespace lumora
