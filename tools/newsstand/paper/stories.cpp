/*
 * Makes a story by choosing a manuscript from a desk's text file, filling its placeholders with
 * drawn names and sorting its lines into parts by their first character. The texts are read on
 * first use and stay in memory behind a mutex. Names are drawn from the caller's dice in a set
 * order, which decides who gets which name.
 */
#include "newsstand/paper/stories.h"

#include "newsstand/dice.h"
#include "newsstand/files.h"

namespace lumora::newsstand {

namespace {

constexpr std::array towns{"Nordskarvik", "Lyngsund", "Havøyvik", "Granbotn", "Solhamn", "Ravnefjord", "Myrvangen",
    "Kvitmåsund", "Ørnvær", "Tindvik", "Bjørkhamn"};
constexpr std::array women{"Ingvild", "Solveig", "Åshild", "Marte", "Tuva", "Amina", "Ragnhild", "Sunniva", "Eline"};
constexpr std::array men{"Torbjørn", "Eirik", "Håkon", "Sindre", "Yusuf", "Øystein", "Vegard", "Anders", "Jostein"};
constexpr std::array surnames{"Lyngbakk", "Fjellstrand", "Myrvollen", "Skogøy", "Havbråten", "Tindeli", "Rognsæter",
    "Vindås", "Elvemyr", "Granøyen", "Kvernlid", "Sølvmo", "Bregnedal"};

// A story's file format is one line for each part:
//     = title | another title     ^ kicker     + preamble     " quote for the card
//     @ scene | caption           begins a page
//     # heading                   > pulled quote              anything else is a paragraph
Story parse(const QString& text)
{
    // A scene line must come before the first heading, quote or paragraph, since those go onto the
    // last page. A paragraph must not begin with a marker character, or it is read as that part.
    Story story;
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
        const QString rest = line.mid(2);
        const auto add = [&](Block::Kind kind, const QString& words) {
            story.pages.last().blocks << Block{kind, words};
        };
        switch (line.front().unicode()) {
        case '=':
            story.title = rest;
            break;
        case '^':
            story.kicker = rest;
            break;
        case '+':
            story.preamble = rest;
            break;
        case '"':
            story.cardQuote = rest;
            break;
        case '@':
            story.pages << StoryPage{rest.section(" | ", 0, 0), rest.section(" | ", 1)};
            break;
        case '#':
            add(Block::Kind::Heading, rest);
            break;
        case '>':
            add(Block::Kind::Quote, rest);
            break;
        default:
            add(Block::Kind::Paragraph, line);
        }
    }
    return story;
}

// The texts of a desk's stories, which blank lines keep apart.
QStringList manuscripts(const QString& desk, StoryLength length)
{
    static std::mutex mutex;
    static std::map<std::pair<QString, StoryLength>, QStringList> shelves;
    const std::scoped_lock lock(mutex);
    if (!shelves.contains({desk, length})) {
        const QString path = ownFile("stories/" + desk + ".txt");
        // Two or more @ lines after the first line make a story long. One reading fills both
        // shelves, and the stop below keeps tellStory() from dividing by the size of an empty one.
        for (const QString& text : QString::fromUtf8(readFile(path)).split("\n\n", Qt::SkipEmptyParts))
            shelves[{desk, text.count("\n@") > 1 ? StoryLength::SeveralPages : StoryLength::OnePage}] << text;
        if (!shelves.contains({desk, length}))
            qFatal("The newsstand needs both long and short stories in %s", qPrintable(path));
    }
    return shelves[{desk, length}];
}

template<typename Names>
QString person(const Names& firstNames, Dice& dice)
{
    // The first name has a statement of its own because C++ does not fix the order of two draws
    // within one such expression.
    const QString firstName = dice.pick(firstNames);
    return firstName + ' ' + dice.pick(surnames);
}

QString anybody(Dice& dice) { return dice.oneIn(2) ? person(women, dice) : person(men, dice); }

} // namespace

Story tellStory(const QString& desk, StoryLength length, qint64 index, Dice& dice)
{
    const QStringList shelf = manuscripts(desk, length);
    QString text = shelf[index % shelf.size()];
    // The draws take place even if the text lacks the placeholder, so those for author and
    // illustrator come equally late for every manuscript.
    text.replace("{sted}", dice.pick(towns));
    text.replace("{kvinne}", person(women, dice));
    text.replace("{mann}", person(men, dice));

    Story story = parse(text);
    const QStringList titles = story.title.split(" | ");
    // Each full round of the shelf moves on to the next title. With four stories and two titles,
    // index 9 is story 1 with title 9 / 4 % 2 = 0, and index 13 is story 1 again with title 1. The
    // index must not be negative.
    story.title = titles[index / shelf.size() % titles.size()];
    story.author = anybody(dice);
    story.illustrator = anybody(dice);
    return story;
}

} // namespace lumora::newsstand
