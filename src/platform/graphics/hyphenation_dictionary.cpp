/*
 * Finds the places where words may be broken by running libhyphen over pattern files and mapping
 * its marks back to UTF-16 positions. Lookups by locale end in one loader, which hands out a
 * dictionary that is still in use and reads the file otherwise. A text is split into words, and
 * each word is reduced to one character for each letter, encoded as the dictionary expects and
 * marked. Odd marks become break positions, which can then be turned into soft hyphens.
 */
#include "platform/graphics/hyphenation_dictionary.h"

#include "platform/base/folders.h"
#include "platform/graphics/attributed_string.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTextBoundaryFinder>

#include <hyphen.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace lumora {

namespace {

// libhyphen writes this many marks beyond the length of the word.
constexpr int spareMarks = 5;

// The identifier becomes part of a file name.
bool isLocaleIdentifier(const QString& text)
{
    // Refuses dots and slashes, which could lead out of the folder, and asterisks, which
    // installed() would take as a wildcard.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.isLetterOrNumber() || c == u'_' || c == u'-';
    });
}

bool isAllLetters(QStringView word)
{
    // Half of a surrogate pair is no letter to QChar, so breaksInText() leaves words with such
    // characters whole.
    return std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter() || c.isMark(); });
}

// What libhyphen allocates for breaks that change the spelling. They are taken as plain breaks.
struct Replacements {
    ~Replacements()
    {
        // The array may be missing altogether, and so may single texts in it; freeing a null
        // pointer does nothing.
        for (int i = 0; texts && i < count; ++i)
            std::free(texts[i]);
        std::free(texts);
        std::free(positions);
        std::free(cuts);
    }

    // The number of entries in texts, which is the length of the encoded word in bytes.
    int count = 0;
    char** texts = nullptr;
    int* positions = nullptr;
    int* cuts = nullptr;
};

} // namespace

struct HyphenationDictionary::Patterns {
    std::unique_ptr<HyphenDict, decltype(&hnj_hyphen_free)> dictionary{nullptr, hnj_hyphen_free};
    QByteArray encodingName;

    QByteArray encode(const QString& word) const
    {
        if (dictionary->utf8)
            return word.toUtf8();
        // Latin-1 needs no encoder, and it also serves when Qt has none for the named encoding.
        if (encodingName != "ISO8859-1") {
            if (QStringEncoder encoder(encodingName.constData()); encoder.isValid())
                return encoder(word);
        }
        return word.toLatin1();
    }
};

HyphenationDictionary::HyphenationDictionary(std::unique_ptr<Patterns> patterns)
    : m_patterns(std::move(patterns))
{
}

HyphenationDictionary::~HyphenationDictionary() = default;

HyphenationDictionary::Ptr HyphenationDictionary::load(const QString& path)
{
    static std::mutex mutex;
    // Weak pointers let a dictionary go with its last user. Its entry then stays behind expired,
    // and the next request fills it again.
    static auto* inUse = new std::map<QString, std::weak_ptr<const HyphenationDictionary>>;

    if (!QFileInfo(path).isFile())
        return nullptr;
    // Held while the file is read, so a second request for the same path waits and then finds the
    // finished dictionary.
    std::lock_guard lock(mutex);
    if (Ptr shared = (*inUse)[path].lock())
        return shared;

    auto patterns = std::make_unique<Patterns>();
    patterns->dictionary.reset(hnj_hyphen_load(QFile::encodeName(path).constData()));
    if (!patterns->dictionary)
        return nullptr;
    // encode() compares the name exactly, so stray white space around it would matter.
    patterns->encodingName = QByteArray(patterns->dictionary->cset).trimmed();
    Ptr dictionary(new HyphenationDictionary(std::move(patterns)));
    (*inUse)[path] = dictionary;
    return dictionary;
}

HyphenationDictionary::Ptr HyphenationDictionary::bundled(const QString& localeIdentifier)
{
    if (!isLocaleIdentifier(localeIdentifier))
        return nullptr;
    return load(resourcePath("Hyphenate.bundle/hyph_" + localeIdentifier + ".dic"));
}

HyphenationDictionary::Ptr HyphenationDictionary::installed(const QString& localeIdentifier)
{
    if (!isLocaleIdentifier(localeIdentifier))
        return nullptr;
    const QString locale = QString(localeIdentifier).replace(u'-', u'_');
    const QString language = locale.section(u'_', 0, 0);
    const QStringList folders
        = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "hyphen", QStandardPaths::LocateDirectory);
    // For "nb-NO" this tries hyph_nb_NO.dic, hyph_nb.dic and hyph_nb_*.dic. The folders are the
    // inner loop, so a closer name in a later folder wins over a looser one in an earlier folder.
    for (const QString& name : {locale, language, QString(language + "_*")}) {
        for (const QString& folder : folders) {
            if (const QFileInfoList files = QDir(folder).entryInfoList({"hyph_" + name + ".dic"}, QDir::Files);
                !files.isEmpty())
                return load(files.first().canonicalFilePath());
        }
    }
    return nullptr;
}

std::vector<int> HyphenationDictionary::breaksInText(const QString& text, int minimumWordLength) const
{
    std::vector<int> breaks;
    const auto addBreaks = [&](qsizetype start, qsizetype end) {
        const QStringView word = QStringView(text).sliced(start, end - start);
        if (word.size() < minimumWordLength || !isAllLetters(word))
            return;
        // Breaks count from the start of the word: a break at 2 in a word that starts at 4 becomes
        // 6.
        for (const int index : breaksInWord(word))
            breaks.push_back(int(start) + index);
    };

    // Line breaking asks about one word at a time, and finding word boundaries costs more than hyphenating.
    if (isAllLetters(text)) {
        addBreaks(0, text.size());
        return breaks;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    // The finder answers -1 after the last boundary. The stretches between boundaries include
    // spaces and punctuation, which addBreaks skips.
    for (qsizetype start = 0, end = finder.toNextBoundary(); end >= 0; start = end, end = finder.toNextBoundary())
        addBreaks(start, end);
    return breaks;
}

std::vector<int> HyphenationDictionary::breaksInWord(QStringView word) const
{
    // The patterns know each letter as one lower-case character, whatever it takes in the text.
    QString letters;
    std::vector<int> letterEnds;
    for (qsizetype start = 0, end = 0; start < word.size(); start = end) {
        for (end = start + 1; end < word.size() && (word[end].isMark() || word[end].isLowSurrogate());)
            ++end;
        QChar letter = word[start];
        // An "e" with a combining acute becomes one "é". Only the first character is kept, so
        // marks that do not combine are dropped for the lookup.
        if (end > start + 1)
            letter = word.sliced(start, end - start).toString().normalized(QString::NormalizationForm_C).at(0);
        // A placeholder for a character outside the basic plane keeps the count at one for each
        // letter, on which the marks depend.
        letters += letter.isSurrogate() ? QChar(u'?') : letter.toLower();
        // Maps a letter back to the text: "café" with a separate accent gives 1, 2, 3, 5, so no
        // break can fall between a letter and its accent.
        letterEnds.push_back(int(end));
    }
    const QByteArray bytes = m_patterns->encode(letters);
    if (bytes.size() < 2)
        return {};

    // The marks come one for each character, also for a dictionary in UTF-8. An odd one allows a break after it.
    std::vector<char> marks(bytes.size() + spareMarks);
    Replacements replacements{int(bytes.size())};
    if (hnj_hyphen_hyphenate2(m_patterns->dictionary.get(), bytes.constData(), int(bytes.size()), marks.data(), nullptr,
            &replacements.texts, &replacements.positions, &replacements.cuts)
        != 0)
        return {};

    std::vector<int> breaks;
    // The last letter is left out, since a break after it would be at the end of the word.
    for (size_t i = 0; i + 1 < letterEnds.size(); ++i) {
        if (marks[i] % 2 != 0)
            breaks.push_back(letterEnds[i]);
    }
    return breaks;
}

QString withSoftHyphens(const QString& text, const std::vector<int>& indexes)
{
    QString result = text;
    // From back to front, because each insertion shifts what follows. With indexes 2 and 4,
    // inserting at 4 first leaves 2 correct.
    for (auto index = indexes.rbegin(); index != indexes.rend(); ++index)
        result.insert(*index, QChar(softHyphen));
    return result;
}

} // namespace lumora
