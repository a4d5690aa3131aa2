// Reads a file that must hold one JSON object.
#pragma once

#include "platform/base/error.h"

namespace lumora {

Result<QJsonObject> readJsonObjectFile(const QString& path);

} // namespace lumora
