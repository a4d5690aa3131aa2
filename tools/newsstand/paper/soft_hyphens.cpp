#include "newsstand/paper/soft_hyphens.h"

#include "newsstand/files.h"

#include <hyphen.h>

namespace lumora::newsstand {

namespace {

constexpr int shortestPiece = 3;

HyphenDict* dictionary()
{
    static const std::unique_ptr<HyphenDict, decltype(&hnj_hyphen_free)> loaded(
        hnj_hyphen_load(QFile::encodeName(appResource("Hyphenate.bundle/hyph_nb_NO.dic"))), hnj_hyphen_free);
    return loaded.get();
}

QString hyphenateWord(QString word)
{
    // Names are left whole.
    if (word.size() < 2 * shortestPiece || (word.front().isUpper() && word.size() < 12) || !dictionary())
        return word;

    // The dictionary is in ISO 8859-1, and the library writes a few bytes past the word.
    const QByteArray letters = word.toLower().toLatin1();
    QByteArray marks(letters.size() + 5, '0');
    char** respellings = nullptr;
    int* respellingStarts = nullptr;
    int* respellingLengths = nullptr;
    hnj_hyphen_hyphenate2(dictionary(), letters.constData(), int(letters.size()), marks.data(), nullptr, &respellings,
        &respellingStarts, &respellingLengths);

    // A soft hyphen cannot stand for a break that changes the spelling, such as "fotball-lag" for "fotballag".
    for (qsizetype position = letters.size() - shortestPiece; position >= shortestPiece; --position) {
        if (marks[position - 1] & 1 && !(respellings && respellings[position - 1]))
            word.insert(position, softHyphen);
    }
    for (qsizetype index = 0; respellings && index < letters.size(); ++index)
        std::free(respellings[index]);
    std::free(respellings);
    std::free(respellingStarts);
    std::free(respellingLengths);
    return word;
}

} // namespace

QString withSoftHyphens(const QString& text)
{
    QString result;
    QString word;
    for (const QChar character : text) {
        if (character.isLetter())
            word += character;
        else
            result += hyphenateWord(std::exchange(word, {})) + character;
    }
    return result + hyphenateWord(word);
}

} // namespace lumora::newsstand
