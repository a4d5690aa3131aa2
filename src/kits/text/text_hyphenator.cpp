/*
 * Finds word breaks with a hyphenation dictionary that is read from a file or installed on the
 * system. The static makers get the dictionary first and build a hyphenator only if there is one,
 * because the lookup dereferences it unchecked.
 */
#include "kits/text/text_hyphenator.h"

#include "platform/base/folders.h"

namespace lumora {

QString QELTextHyphenator::addSoftHyphensToString(const QString& text) const
{
    // The indexes count units of the text before any soft hyphen is added, so both arguments must
    // come from the same string.
    return withSoftHyphens(text, hyphenationIndexesForString(text));
}

QELPatternHyphenator::QELPatternHyphenator(HyphenationDictionary::Ptr dictionary, QString locale)
    : m_dictionary(std::move(dictionary))
    , m_locale(std::move(locale))
{
}

std::vector<int> QELPatternHyphenator::hyphenationIndexesForString(const QString& text) const
{
    return m_dictionary->breaksInText(text);
}

TextHyphenatorPtr QELOpenOfficeHyphenator::withBundleName(
    const QString& bundleName, const QString& dictName, const QString& locale)
{
    return withPath(resourcePath(bundleName + ".bundle/" + dictName + ".dic"), locale);
}

TextHyphenatorPtr QELOpenOfficeHyphenator::withPath(const QString& path, const QString& locale)
{
    auto dictionary = HyphenationDictionary::load(path);
    return dictionary ? std::make_shared<QELOpenOfficeHyphenator>(std::move(dictionary), locale) : nullptr;
}

TextHyphenatorPtr QELOSHyphenator::withLocale(const QString& locale)
{
    auto dictionary = HyphenationDictionary::installed(locale);
    return dictionary ? std::make_shared<QELOSHyphenator>(std::move(dictionary), locale) : nullptr;
}

} // namespace lumora
