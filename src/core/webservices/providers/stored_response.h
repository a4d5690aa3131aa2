// What providers need to describe a document in one of the stores; see QELStoredDocument.
#pragma once

#include "core/model/data_object.h"
#include "core/storage/base_storage.h"
#include "core/webservices/service_response.h"

namespace lumora {

inline std::optional<QELWSResponse> storedResponse(const Result<QELStorageObject>& stored)
{
    if (!stored)
        return std::nullopt;
    return QELWSResponse{stored->data, stored->meta};
}

// No data object has a key that it cannot do without, so every JSON object maps.
inline bool mapsToDataObject(const QByteArray& data) { return jsonObjectFromData(data).has_value(); }

} // namespace lumora
