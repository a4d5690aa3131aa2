/*
 * Inserts soft hyphens into text with a dictionary chosen by locale, and guesses a locale from a
 * text's common words. Dictionaries come from one cache shared by the whole process, which loads
 * them on demand and serves its callers under a mutex. Hyphenating tries the bundled dictionary
 * first and then the installed one; the availability check uses the same cache. Guessing touches
 * no dictionary.
 */
#include "core/foundation/soft_hyphenation.h"

#include "platform/base/never_destroyed.h"
#include "platform/graphics/hyphenation_dictionary.h"

#include <QCache>
#include <QRegularExpression>

namespace lumora {

namespace {

constexpr int kMinimumWordLength = 10;
constexpr int kCachedDictionaries = 3;
constexpr int kCharactersToGuessFrom = 400;

// An evicted dictionary is freed once the last text that is using it is done.
class DictionaryCache final {
public:
    using Load = HyphenationDictionary::Ptr (*)(const QString& localeIdentifier);

    HyphenationDictionary::Ptr bundled(const QString& locale)
    {
        return find("bundled/", locale, HyphenationDictionary::bundled);
    }

    HyphenationDictionary::Ptr installed(const QString& locale)
    {
        return find("installed/", locale, HyphenationDictionary::installed);
    }

private:
    // The lock stays held during the load, so two threads that want the same locale read it once,
    // while lookups of other locales wait. The origin is part of the key: "bundled/nb_NO" and
    // "installed/nb_NO" take two of the three places.
    HyphenationDictionary::Ptr find(const char* origin, const QString& locale, Load load)
    {
        const std::lock_guard lock(m_mutex);
        if (const auto* cached = m_dictionaries.object(origin + locale))
            return *cached;
        auto dictionary = load(locale);
        // The cache owns the heap-allocated pointer and deletes it on eviction, so callers get a
        // copy. A failed load is not stored and is tried again at the next call.
        if (dictionary)
            m_dictionaries.insert(origin + locale, new HyphenationDictionary::Ptr(dictionary));
        return dictionary;
    }

    std::mutex m_mutex;
    QCache<QString, HyphenationDictionary::Ptr> m_dictionaries{kCachedDictionaries};
};

} // namespace

Result<QString> softHyphenatedString(const QString& text, const QString& localeIdentifier)
{
    auto& cache = neverDestroyed<DictionaryCache>();
    if (const auto dictionary = cache.bundled(localeIdentifier))
        return withSoftHyphens(text, dictionary->breaksInText(text, kMinimumWordLength));
    if (const auto dictionary = cache.installed(localeIdentifier))
        return withSoftHyphens(text, dictionary->breaksInText(text));

    const QString reason = "Hyphenation is not available for given locale";
    return failure({kSoftHyphenationErrorDomain, 0, reason, reason,
        "You could try using a different locale even though it might not be 100% correct"});
}

bool canSoftHyphenateString(const QString& localeIdentifier)
{
    // A bundled dictionary does not count here. A successful check leaves the dictionary in the
    // cache for later use.
    return neverDestroyed<DictionaryCache>().installed(localeIdentifier) != nullptr;
}

std::optional<QString> guessLocale(const QString& text)
{
    constexpr std::pair<const char*, const char*> commonWords[] = {
        {"nb_NO", "og i er det som på en av til ikke å ble etter jeg har hva noe"},
        {"da_DK", "og i er det som på en af til ikke at blev efter jeg har hvad noget"},
        {"sv_SE", "och i är det som på en av till inte att blev efter jag har vad något"},
        {"en_US", "the and of to is in that it was with not have what"},
        {"de_DE", "der die und das ist nicht ein zu mit von den auf ich"},
    };
    // Splitting at runs of non-letters can leave empty strings at the ends; they match no listed
    // word.
    const QStringList words = text.left(kCharactersToGuessFrom).toLower().split(QRegularExpression(R"(\P{L}+)"));

    std::optional<QString> best;
    qsizetype mostHits = 0;
    for (const auto& [locale, list] : commonWords) {
        const QStringList known = QString(list).split(' ');
        const qsizetype hits = std::ranges::count_if(words, [&](const QString& word) { return known.contains(word); });
        // Strictly more hits are needed, so a tie goes to the earlier entry: "og i er det" scores
        // 4 for both nb_NO and da_DK and gives nb_NO. Without a hit there is no guess.
        if (hits > mostHits) {
            mostHits = hits;
            best = locale;
        }
    }
    return best;
}

} // namespace lumora
