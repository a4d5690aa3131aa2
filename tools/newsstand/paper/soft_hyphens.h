// Marks where Norwegian words may be broken, since the web engine has no dictionary of its own for them.
#pragma once

#include <QString>

namespace lumora::newsstand {

constexpr QChar softHyphen(0xad);

QString withSoftHyphens(const QString& text);

} // namespace lumora::newsstand
