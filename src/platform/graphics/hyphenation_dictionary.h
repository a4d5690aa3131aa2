// Hyphenation patterns, read and applied by libhyphen. A dictionary is immutable, so many threads may share one.
// Loading takes a while: keep it off the UI thread.
#pragma once

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

namespace lumora {

class HyphenationDictionary final {
public:
    using Ptr = std::shared_ptr<const HyphenationDictionary>;

    // Null when the file cannot be read. Those who ask for one file at the same time share one dictionary.
    static Ptr load(const QString& path);

    // Hyphenate.bundle/hyph_<locale>.dic of the resources, for a locale such as "nb_NO". Null when there is none.
    static Ptr bundled(const QString& localeIdentifier);

    // The dictionary that the system has installed for the locale, or for its language. Null when there is none.
    static Ptr installed(const QString& localeIdentifier);

    ~HyphenationDictionary();

    // Where the words of a text may be broken, in rising order. Each index is the number of UTF-16 units before the
    // break and lies inside a word. Words that hold anything but letters, or are too short, are left whole.
    std::vector<int> breaksInText(const QString& text, int minimumWordLength = 0) const;

    // The same for one word, in either letter case.
    std::vector<int> breaksInWord(QStringView word) const;

private:
    struct Patterns;

    explicit HyphenationDictionary(std::unique_ptr<Patterns>);

    std::unique_ptr<Patterns> m_patterns;
};

// The text with a soft hyphen at each of the rising indexes.
QString withSoftHyphens(const QString& text, const std::vector<int>& indexes);

} // namespace lumora
