// The stories that the issues are put together from. They are written in files/stories, one file for each desk.
#pragma once

#include <QList>
#include <QStringList>

namespace lumora::newsstand {

class Dice;

struct Block {
    enum class Kind { Paragraph, Heading, Quote };

    Kind kind = Kind::Paragraph;
    QString text;
};

struct StoryPage {
    QString scene;
    QString caption;
    QList<Block> blocks;
};

struct Story {
    QString title;
    QString kicker;
    QString preamble;
    QString author;
    QString illustrator;
    QString cardQuote; // An opinion piece is shown by this on its card.
    QList<StoryPage> pages;
};

enum class StoryLength { SeveralPages, OnePage };

// The desk's story number `index`, counted round and round, with its people and its town chosen by the dice.
Story tellStory(const QString& desk, StoryLength length, qint64 index, Dice& dice);

} // namespace lumora::newsstand
