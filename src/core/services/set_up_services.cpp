#include "core/services/set_up_services.h"

#include "core/services/favorites/favorite_service.h"
#include "core/services/offline/offline_service.h"
#include "core/storage/storage_file_helper.h"
#include "core/webservices/url_session_manager.h"

namespace lumora {

void setUpServices()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The sessions hold their delegate weakly and keep it when the storage factory is reset and makes a new
        // service for everyone else. This one is therefore kept alive, so that the downloads under way are still
        // heard; neither service keeps anything in memory, so both work on the same downloads.
        static const auto* const sessionsDelegate = new std::shared_ptr(QELOfflineService::instance());
        QELURLSessionManager::setUpSessionManagerWithDelegate(*sessionsDelegate);
        QELStorageFileHelper::addResetHandler([] {
            QELOfflineService::instance()->didDeleteAllContent();
            QELFavoriteService::instance().reload();
        });
    });
}

} // namespace lumora
