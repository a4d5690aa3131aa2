// Hyphenators tell where the words of a text may be broken. They are immutable, so many threads may share one.
#pragma once

#include "platform/graphics/hyphenation_dictionary.h"

#include <QString>

#include <memory>
#include <vector>

namespace lumora {

class QELTextHyphenator {
public:
    virtual ~QELTextHyphenator() = default;

    // In rising order. Each index is the number of UTF-16 units before a break, and lies inside a word.
    virtual std::vector<int> hyphenationIndexesForString(const QString&) const = 0;

    QString addSoftHyphensToString(const QString&) const;
};

using TextHyphenatorPtr = std::shared_ptr<const QELTextHyphenator>;

// What the two kinds of hyphenator share; they differ in where their patterns come from.
class QELPatternHyphenator : public QELTextHyphenator {
public:
    QELPatternHyphenator(HyphenationDictionary::Ptr, QString locale);

    const QString& locale() const { return m_locale; }
    std::vector<int> hyphenationIndexesForString(const QString&) const override;

private:
    HyphenationDictionary::Ptr m_dictionary;
    QString m_locale;
};

// Uses a pattern file that ships with the app. Making one reads that file, so do it off the UI thread.
class QELOpenOfficeHyphenator final : public QELPatternHyphenator {
public:
    using QELPatternHyphenator::QELPatternHyphenator;

    // Both give null when the dictionary cannot be loaded.
    static TextHyphenatorPtr withBundleName(const QString& bundleName, const QString& dictName, const QString& locale);
    static TextHyphenatorPtr withPath(const QString& path, const QString& locale);
};

// Uses the dictionaries that are installed on the system.
class QELOSHyphenator final : public QELPatternHyphenator {
public:
    using QELPatternHyphenator::QELPatternHyphenator;

    // Null when the system has no hyphenation for the locale.
    static TextHyphenatorPtr withLocale(const QString& locale);
};

} // namespace lumora
