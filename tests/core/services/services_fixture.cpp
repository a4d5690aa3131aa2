#include "services_fixture.h"

#include "core/services/offline/offline_service.h"
#include "core/services/offline/status_service.h"
#include "core/services/set_up_services.h"
#include "core/storage/transfer_storage.h"
#include "core/webservices/url_session_manager.h"
#include "platform/net/reachability.h"

namespace lumora {

ServicesTest::ServicesTest(NewsstandOptions options)
    : NewsstandFixture(std::move(options))
{
}

ServicesTest::~ServicesTest()
{
    Reachability::shared().overrideStatus(NetworkStatus::NotReachable);
    newsstand.clearFaults();
}

void ServicesTest::launch()
{
    setUpServices();
    loadConfigurationAndBundles();
    newsstand.clearRequests();
}

OfflineStatus ServicesTest::statusOf(const QString& issueId)
{
    return QELStatusService::offlineItemForIssueId(issueId, sample::daily)->status.get();
}

OfflineStatus ServicesTest::awaitDownload(const QString& issueId)
{
    // Asked on the download queue, so after any start that is waiting there.
    const auto hasEnded = [&] {
        const OfflineStatus status = statusOf(issueId);
        return status != OfflineStatus::Queued && status != OfflineStatus::Downloading
            && !QELTransferStorage::issueTransfer(sample::daily, issueId);
    };
    EXPECT_TRUE(waitUntil([&] { return QELURLSessionManager::delegateQueue().sync(hasEnded); }, 180));
    return statusOf(issueId);
}

OfflineStatus ServicesTest::download(const QString& issueId)
{
    QELOfflineService::instance()->addToOfflineIssueId(issueId, sample::daily);
    return awaitDownload(issueId);
}

bool ServicesTest::waitForRequests(const QString& pattern, int count) const
{
    return waitUntil([&] { return newsstand.requestCount(pattern) >= count; });
}

} // namespace lumora
