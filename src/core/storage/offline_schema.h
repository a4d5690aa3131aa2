// The tables of the offline database, and the steps that bring an older file up to date.
#pragma once

#include "core/storage/database.h"

namespace lumora {

inline constexpr int kOfflineSchemaVersion = 3;

// All or nothing: after a failure the file is as it was, and the next start tries again.
Result<> migrateOfflineSchema(DatabaseQueue&);

} // namespace lumora
