#include "app/push/push_commands.h"

#include "core/services/favorites/favorite_service.h"
#include "core/services/offline/offline_service.h"
#include "core/services/publication_service.h"
#include "core/storage/storage_factory.h"
#include "core/storage/storage_file_helper.h"
#include "platform/base/log.h"
#include "platform/reactive/operators.h"

namespace lumora {

namespace {

struct Command {
    QString word;
    QStringList arguments;

    // Whether it begins with that many ids that are safe to store under. Logs why not.
    bool hasIds(qsizetype count) const
    {
        if (arguments.size() < count) {
            LOG_INFO("[PUSH] Missing parameters for %@.", word);
            return false;
        }
        if (!std::all_of(arguments.begin(), arguments.begin() + count, StoragePath::isSafeComponent)) {
            LOG_WARNING("[PUSH] Ignored %@, since one of its ids is not valid.", word);
            return false;
        }
        return true;
    }
};

Command parse(const QString& text)
{
    const QStringList pieces = text.split(':');
    return {pieces.first(), pieces.size() > 1 ? pieces[1].split('|') : QStringList()};
}

void handleSyncPub(const QString& publicationId, const FetchCompletion& completion)
{
    QELPublicationService::instance().remotePublicationWithId(publicationId) | deliverOn(mainQueue())
        | subscribeDetached(
            nullptr,
            [=](const Error& error) {
                LOG_WARNING("[PUSH] Could not sync publication %@: %@", publicationId, error);
                completion(FetchResult::Failed);
            },
            [=] {
                LOG_INFO("Publication processed - calling completion handler");
                completion(FetchResult::NewData);
            });
}

void carryOutAtOnce(const Command& command)
{
    const auto& [word, ids] = command;
    if (word == "add-issue" && command.hasIds(2)) {
        QELOfflineService::instance()->addToOfflineIssueId(ids[1], ids[0]);
    } else if (word == "remove-issue" && command.hasIds(2)) {
        QELOfflineService::instance()->removeFromOfflineIssueId(ids[1], ids[0]);
    } else if (word == "abort-downloading" || word == "clear-data") {
        LOG_INFO("[PUSH] Trigged unimplemented push: %@.", word);
    } else if (word == "clear-cache") {
        LOG_INFO("[PUSH] Trigged delete temp content via push.");
        QELStorageFileHelper::deleteTempContent();
    } else if (word == "clear-all") {
        LOG_INFO("[PUSH] Trigged delete all content via push.");
        QELStorageFileHelper::deleteAllContent();
        QELFavoriteService::instance().setFavoritesAvailableOffline(false);
    } else if (word == "reset-storage-factory") {
        QELStorageFactory::resetInstance();
    }
}

} // namespace

QString nameOf(FetchResult result)
{
    return result == FetchResult::NewData ? "new data" : result == FetchResult::NoData ? "no data" : "failed";
}

void handlePushAction(const QJsonObject& action, const FetchCompletion& completion)
{
    const Command command = parse(action["command"].toString());
    if (command.word == "sync-pub" && command.hasIds(1))
        return handleSyncPub(command.arguments[0], completion);
    carryOutAtOnce(command);
    completion(FetchResult::NoData);
}

} // namespace lumora
