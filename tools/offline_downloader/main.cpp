// Downloads one issue for offline reading as the app would, but without a screen. Tests kill it, and benchmarks time
// it.
//
//     offline_downloader HOME SERVER PUBLICATION ISSUE
//
// An issue that HOME has in its queue is taken up where it was left. Prints the seconds that the download took and the
// most memory that the process used, in kB. The exit status is 0 when the issue has become available.

#include "core/services/offline/offline_service.h"
#include "core/services/offline/status_service.h"
#include "core/services/set_up_services.h"
#include "core/webservices/configuration/configuration_manager.h"
#include "core/webservices/endpoint_provider.h"
#include "platform/base/clock.h"
#include "platform/base/folders.h"
#include "platform/net/reachability.h"
#include "platform/reactive/operators.h"

#include <QCoreApplication>

#include <cstdio>
#include <fstream>

using namespace lumora;

namespace {

// Not getrusage(), whose figure includes that of the process that started this one.
long peakMemoryInKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word && word != "VmHWM:";) {}
    long kilobytes = 0;
    status >> kilobytes;
    return kilobytes;
}

void download(const QString& pubId, const QString& issueId)
{
    const double start = Clock::now();
    const OfflineItemPtr item = QELStatusService::offlineItemForIssueId(issueId, pubId);
    if (item->status.get() == OfflineStatus::NotOffline)
        QELOfflineService::instance()->addToOfflineIssueId(issueId, pubId);
    else
        QELOfflineService::instance()->continueDownloadAtStartUp();

    const auto hasEnded
        = [](OfflineStatus status) { return status == OfflineStatus::Downloaded || status == OfflineStatus::Failed; };
    item->status.signal() | filter(hasEnded) | deliverOn(mainQueue())
        | subscribeDetached([start](OfflineStatus status) {
              std::printf("%f %ld\n", Clock::now() - start, peakMemoryInKilobytes());
              QCoreApplication::exit(status == OfflineStatus::Downloaded ? EXIT_SUCCESS : EXIT_FAILURE);
          });
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 5) {
        std::fputs("usage: offline_downloader HOME SERVER PUBLICATION ISSUE\n", stderr);
        return EXIT_FAILURE;
    }

    setHomeFolder(arguments[1]);
    Reachability::shared().overrideStatus(NetworkStatus::WiFi);
    QELEndpointProvider::setUpEndpointProviderWithConfigurationURL(arguments[2] + kConfigurationPath);
    setUpServices();

    // The web bundles come first, so that they are not part of the time.
    const auto manager = QELConfigurationManager::instance();
    manager->requiredFrameworkResourcesIsDownloaded.signal() | filter([](bool isDone) { return isDone; }) | take(1)
        | deliverOn(mainQueue()) | subscribeDetached([&] { download(arguments[3], arguments[4]); });
    manager->loadError.signal() | skipNull() | deliverOn(mainQueue())
        | subscribeDetached([](const std::optional<Error>& error) {
              std::fprintf(stderr, "%s\n", qPrintable(error->toString()));
              QCoreApplication::exit(EXIT_FAILURE);
          });

    const int status = QCoreApplication::exec();
    stopPool();
    std::fflush(nullptr);
    std::_Exit(status);
}
