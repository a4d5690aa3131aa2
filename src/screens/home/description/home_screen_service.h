// Gets the description of the start page: the copy on the device first, then the server's. Safe on any thread.
#pragma once

#include "core/storage/base_storage.h"
#include "core/webservices/providers/ws_provider_new.h"
#include "core/webservices/service.h"
#include "screens/home/description/home_screens.h"

#include <mutex>

namespace lumora {

// Keeps the last description as it was received, with its headers.
class QELHomeScreenStorage final : public QELBaseStorage {
public:
    using QELBaseStorage::QELBaseStorage;

    Result<> saveHomeScreen(const QByteArray& data, const StorageMeta& meta) const;
    Result<QELStorageObject> loadHomeScreen() const;
    Result<StorageMeta> loadHomeScreenMeta() const;

private:
    StoragePath path() const { return QELStorageFileHelper::pathForHomeScreensInFolder(folder()); }
};

class QELHomeScreenWSProvider final : public QELWSProviderNew {
public:
    // Asks conditionally when a usable copy is stored. An answer is stored only if it is a description.
    Signal<QELWSResponse> homeScreensWithStorage(std::shared_ptr<QELHomeScreenStorage>) const;
    // The request alone, which stores nothing.
    Signal<QELWSResponse> signalForHomeScreensMeta(const HttpHeaders& meta) const;

private:
    Result<UrlRequest> requestWithMeta(const HttpHeaders&) const;
};

class QELHomeScreenService final : public QELService, public std::enable_shared_from_this<QELHomeScreenService> {
public:
    static constexpr double kFreshnessInterval = 900;

    static std::shared_ptr<QELHomeScreenService> instance();
    // The next instance has never fetched.
    static void resetInstance();

    // At most two values: the stored description, then the fetched one. It fails only when there is neither.
    Signal<HomeScreensPtr> homeScreens();
    // Whether the server was heard from so lately that the stored copy will do.
    bool isLocalDataEnough() const;

private:
    QELHomeScreenService() = default;

    void didFetch();

    const QELHomeScreenWSProvider m_homeScreenProvider;
    mutable std::mutex m_mutex;
    QDateTime m_lastFetched;
};

} // namespace lumora
