// Marks the places where long words may be broken, for views that break lines only at soft hyphens.
// Any thread may call it; a locale's first use reads its dictionary.
#pragma once

#include "platform/base/error.h"

#include <optional>

namespace lumora {

inline constexpr const char* kSoftHyphenationErrorDomain = "NSStringSoftHyphenationErrorDomain";

// Uses the app's own dictionary for a locale such as "nb_NO", on words of ten letters or more, or else the system's.
// Fails when there is neither; the text is then to be shown as it is.
Result<QString> softHyphenatedString(const QString& text, const QString& localeIdentifier);

// Whether the system has a dictionary for the locale.
bool canSoftHyphenateString(const QString& localeIdentifier);

// The locale whose commonest words occur most often at the start of the text. It knows the Scandinavian languages,
// English and German.
std::optional<QString> guessLocale(const QString& text);

} // namespace lumora
