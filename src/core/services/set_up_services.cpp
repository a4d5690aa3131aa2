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
        QELURLSessionManager::setUpSessionManagerWithDelegate(QELOfflineService::instance().weak_from_this());
        QELStorageFileHelper::addResetHandler([] {
            QELOfflineService::instance().didDeleteAllContent();
            QELFavoriteService::instance().reload();
        });
    });
}

} // namespace lumora
