// Fetches single stylesheets, pictures, fonts and PDF files, past the interception of URL loading.
#pragma once

#include "core/webservices/providers/ws_provider_new.h"

#include <vector>

namespace lumora {

struct QELAsset;

// With the value "YES", this header keeps a request from being answered from the device.
inline constexpr const char* kURLProtocolIgnoreHeader = "QELURLProtocolIgnore";

// The copy of an asset under the first of its routes that has one.
std::optional<QELWSResponse> storedAsset(const std::vector<QELAsset>& routes);

class QELResourceWSProvider final : public QELWSProviderNew {
public:
    enum class StoredCopy { Revalidate, Replace };

    // Stores the answer under every route before passing it on.
    QELServiceResponse<QELWSResponse> resourceAt(const QString& url, const ProgressSubject&,
        const std::vector<QELAsset>& routes, StoredCopy = StoredCopy::Revalidate) const;

    // Stores nothing. Give a meta only with a usable copy at hand: a 304 completes without a value.
    QELServiceResponse<QELWSResponse> imageAt(
        const QString& url, const HttpHeaders& meta, const ProgressSubject&) const;
};

} // namespace lumora
