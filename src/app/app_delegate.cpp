/*
 * Takes the app from launch to its first screen, and then handles activations, pushes, addresses
 * and background sessions. The launch runs a fixed series of overridable steps and ends with a
 * splash, whose callback brings the configuration and opens the first screen. Work that needs a
 * configuration goes through whenConfigured, which runs it at once or holds it until the first one
 * arrives. The menu is the state these paths share: it is created together with the window, so
 * addresses can be opened only after that step.
 */
#include "app/app_delegate.h"

#include "app/application.h"
#include "app/crash_reports/crash_reporter.h"
#include "app/logging.h"
#include "app/menu/main_menu_controller.h"
#include "app/menu/menu_store.h"
#include "app/push/push_registration.h"
#include "app/splash_controller.h"
#include "app/url_api.h"
#include "core/account/random_access_provider.h"
#include "core/account/user_service.h"
#include "core/foundation/application_helper.h"
#include "core/foundation/bundle_files.h"
#include "core/foundation/date_texts.h"
#include "core/foundation/keyboard_info.h"
#include "core/services/offline/offline_service.h"
#include "core/services/offline/status_service.h"
#include "core/services/set_up_services.h"
#include "core/services/time_manager.h"
#include "core/statistics/statistics_service.h"
#include "core/storage/storage_file_helper.h"
#include "core/storage/system_manager.h"
#include "core/webservices/configuration/configuration_manager.h"
#include "core/webservices/endpoint_provider.h"
#include "core/webservices/reachability_manager.h"
#include "core/webservices/resources/url_interception.h"
#include "core/webservices/url_session_manager.h"
#include "core/webservices/version.h"
#include "platform/base/clock.h"
#include "platform/base/settings.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/status_strip.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/extensions/scroll_view_extensions.h"
#include "ui/components/tutorial/tutorial_helper.h"
#include "ui/navigation/main_controller.h"

#include <QJsonDocument>

namespace lumora {

namespace {

constexpr qsizetype kMaximumCrashLogLength = 131'072;
constexpr double kReloadRetryInterval = 5;

// The compact form has no line breaks or indentation, so a payload stays on one line of the log.
QByteArray oneLine(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

} // namespace

// Launch

void QELAppDelegate::applicationDidFinishLaunching()
{
    QELStatisticsService::instance().appDidLaunch();
    registerUrlProtocol(std::make_shared<QELURLProtocol>());
    setUpLogging();
    setUpHockeyApp();
    setUpConsumerKeysForSharing();
    setUpCache();
    prepareForLaunch();
    setUpServices();
    QELFontManager::loadAllFontsInBundle();
    loadAppearance();
    // Has to come before the splash step, because showFirstScreen uses the menu that is created
    // here.
    setupWindowAndDefaultMainController();
    showConfigLoadingControllerUntilConfigExists();
    disableIdleTimer();
    QELSystemManager::sharedInstance().startMonitoringDiskUsage();
    QELTutorialHelper::applicationDidFinishLaunch();
}

void QELAppDelegate::setUpLogging() { addAppLogSinks(); }

void QELAppDelegate::setUpHockeyApp()
{
    // The reporter receives a function and not the text, so it decides when the logs are read.
    startCrashReporter([] { return getLogFilesContentWithMaxSize(kMaximumCrashLogLength); });
    LOG_INFO("Is HockeyApp update enabled: %@", "NO");
}

void QELAppDelegate::setUpCache() { UrlCache::setSharedURLCache(std::make_shared<QELURLCache>(0)); }

void QELAppDelegate::prepareForLaunch()
{
    QELReachabilityManager::startListening();
    // The two parts are joined as they stand, so any slash between them must already be in one of
    // them.
    const QString configurationUrl = Settings::text("server") + kConfigurationPath;
    LOG_INFO("Configuration url: %@", configurationUrl);
    QELEndpointProvider::setUpEndpointProviderWithConfigurationURL(configurationUrl);
    forceNewViewsDefaultValueForScrollsToTop();
    HXApplicationHelper::updateAppVersionInfo();
    HXKeyboardInfo::startObserving();
    QELURLAPI::setupRoutes();

    // Content may be deleted on any thread, and the other reset handlers have to be through first.
    const Task reload = guarded(this, [this] { reloadDeletedConfiguration(); });
    QELStorageFileHelper::addResetHandler([reload] { mainQueue().async(reload); });
}

void QELAppDelegate::loadAppearance()
{
    // A stylesheet that fails is only logged, and the launch goes on without it.
    if (const auto applied = applyAppStylesheet(); !applied)
        LOG_ERROR("Could not apply the stylesheet: %@", applied.error());
}

void QELAppDelegate::setupWindowAndDefaultMainController()
{
    Application::shared().setStatusBarStyle(StatusBarStyle::Default);
    m_statusStrip = make<StatusStrip>();

    QELMainController& mainController = QELMainController::getInstance();
    m_menu = make<QELMainMenuController>();
    // The store is set up before the main controller receives the menu, and the controller becomes
    // the window's root before the window is shown.
    QELMainMenuControllerStoreDefault().setupStoreUsingMainController(mainController, *m_menu);
    mainController.setMenu(m_menu);
    // Hiding the strip and bringing it back both post this, and the main view needs a new layout
    // in either case.
    kApplicationDidHideStatusBarNotification.signal()
        | subscribe(lifetime(), [] { QELMainController::getInstance().view()->setNeedsLayout(); });

    m_window = make<Window>();
    m_window->setBackgroundColor(Color::white());
    m_window->setRootController(strong(&mainController));
    m_window->makeKeyAndVisible();
}

void QELAppDelegate::showConfigLoadingControllerUntilConfigExists()
{
    const auto splash = make<QELSplashController>();
    // Shown before the callback is registered, because showFirstScreen hides the splash. A hide
    // that came first could leave the splash on the screen.
    QELMainController::getInstance().showSplash(splash);
    splash->callbackWhenOrIfConfigExists(
        guarded(this, [this](const ConfigurationPtr& configuration) { showFirstScreen(configuration); }));
}

void QELAppDelegate::disableIdleTimer() { Application::shared().idleTimerDisabled.set(true); }

// Configuration

void QELAppDelegate::showFirstScreen(const ConfigurationPtr& configuration)
{
    // Configurations are delivered on the main queue, since the handler works with state that
    // belongs to the main thread.
    QELConfigurationManager::instance()->configurationSignal() | deliverOn(mainQueue())
        | subscribe(
            lifetime(), [this](const ConfigurationPtr& latest) { handleLoadedOrChangedConfiguration(*latest); });

    QELMainController::getInstance().hideSplash();
    // The menu needs the configuration before it can show the default item, which the
    // configuration chooses.
    m_menu->applyConfiguration(configuration);
    m_menu->showDefaultChosenItemInConfig();
    Application::shared().setStatusBarStyle(StatusBarStyle::Default, StatusBarAnimation::Fade);
}

// Runs again for each configuration delivered, so every step in it, including an override of
// setUpStatisticsModules, has to bear repetition.
void QELAppDelegate::handleLoadedOrChangedConfiguration(const QELConfiguration& configuration)
{
    LOG_INFO("Config loaded or changed. Setting up endpointprovider with new config.");
    QELTimeManager::shared().prepare();
    registerForRemoteNotifications();
    setUpStatisticsModules(configuration);
    checkForApplicationUpdate(configuration.applicationUpdates);
}

// Deleting all content takes the configuration and the web bundles with it. No splash is there to offer a retry, so
// the app keeps asking until it has them again.
void QELAppDelegate::reloadDeletedConfiguration()
{
    const auto manager = QELConfigurationManager::instance();
    // Ends the wait left by an earlier deletion, so that two deletions in a row do not leave two
    // subscriptions behind.
    m_reload.reset();
    m_reloadRetry.startRepeating(kReloadRetryInterval, [manager] { manager->retryLoadNow(); });
    // Only a true value passes the filter, and the first one ends the subscription. After false,
    // false, true the timer has kept retrying through the first two values and stops at the third.
    manager->requiredFrameworkResourcesIsDownloaded.signal() | filter(std::identity()) | take(1)
        | deliverOn(mainQueue()) | subscribe(m_reload, [this] { m_reloadRetry.stop(); });
}

// With a configuration at hand the work is done before this returns. Otherwise it runs once,
// later, on the main queue, so callers must not count on either order. The work gets a reference
// and has to copy whatever it keeps beyond the call.
void QELAppDelegate::whenConfigured(std::function<void(const QELConfiguration&)> work)
{
    if (const ConfigurationPtr configuration = QELConfigurationManager::configuration())
        return work(*configuration);
    QELConfigurationManager::instance()->configurationSignal() | take(1) | deliverOn(mainQueue())
        | subscribe(lifetime(), [work = std::move(work)](const ConfigurationPtr& first) { work(*first); });
}

// Life cycle

void QELAppDelegate::applicationDidBecomeActive()
{
    Application::shared().badgeNumber.set(0);
    setUpAuthenticationAndAuthorizationAndUpdateUserAccess();
    QELStatisticsService::instance().appDidBecomeActive();
    // This happens at every activation and not only at launch, so both calls have to bear
    // repetition.
    QELOfflineService::instance()->continueDownloadAtStartUp();
    QELOfflineService::instance()->continueMoveToTemp();
}

void QELAppDelegate::applicationDidEnterBackground() { QELStatisticsService::instance().appDidBecomeInactive(); }

void QELAppDelegate::applicationWillEnterForeground() { QELConfigurationManager::instance()->retryLoadNow(); }

void QELAppDelegate::setUpAuthenticationAndAuthorizationAndUpdateUserAccess()
{
    whenConfigured([this](const QELConfiguration& configuration) {
        // The modules are set up before the check, so they are renewed even while an update of the
        // access is still running.
        setUpAuthenticationAndAuthorizationModules(configuration);
        // Lets one update run at a time. If the app is activated twice before the first
        // configuration, both calls wait and then run: the first sets the flag and starts the
        // update, and the second finds it set and returns.
        if (std::exchange(m_isUpdatingUserAccess, true))
            return;
        // Values are ignored, and only the end matters. Both the error and the completion handler
        // clear the flag; if either left it set, no later activation would update the access
        // again.
        QELUserService::instance().updateUserAccess()
            | subscribe(
                lifetime(), nullptr,
                [this](const Error& error) {
                    m_isUpdatingUserAccess = false;
                    LOG_WARNING("Could not update user access! Error: %@", error);
                },
                [this] {
                    LOG_INFO("Did update the current user access.");
                    m_isUpdatingUserAccess = false;
                });
    });
}

void QELAppDelegate::setUpAuthenticationAndAuthorizationModules(const QELConfiguration& configuration)
{
    // Without an entry for the plugin in the configuration, the provider gets an empty object.
    const auto provider = std::make_shared<QELRandomAccessProvider>(
        configuration.plugins[QELRandomAccessProvider::kPluginId].toObject());
    // Both handlers are empty, so nothing here reacts to how the login ends.
    provider->loginWithUsername(Settings::text("testProviderUser"), Settings::text("testProviderPassword"), {}, {});
    // The same provider fills both lists, so one object answers for both roles.
    QELUserService::instance().setUpWithAuthenticators({provider}, {provider});
}

// Requests from outside

void QELAppDelegate::openURL(const QString& url)
{
    // The address is copied into the closure, as routing may happen long after this returns.
    m_menu->whenReadyToReceiveActionsDo([url] { QELURLAPI::routeURL(url); });
}

void QELAppDelegate::didReceiveRemoteNotification(const QJsonObject& payload, FetchCompletion completion)
{
    LOG_INFO("|| Received remote notification: %@ ||", computeISO8601String(Clock::currentDate()));
    LOG_INFO("|| Notification: %@ ||", oneLine(payload));
    // Done at once, even when the rest has to wait for a configuration.
    QELStatusService::instance().resetItemCache();

    whenConfigured([this, payload, completion = std::move(completion)](const QELConfiguration&) {
        // The key alone decides. An "action" that is not an object still goes to handlePushAction,
        // as an empty object. That path takes over the completion, so this one must return without
        // calling it.
        if (payload.contains("action"))
            return handlePushAction(payload["action"].toObject(), completion);
        handlePush(payload);
        // Reported without waiting for the address, which may still be queued in the menu.
        completion(FetchResult::NoData);
    });
}

void QELAppDelegate::handlePush(const QJsonObject& payload)
{
    LOG_INFO("[PUSH] Received push:\n%@", oneLine(payload));
    // A reader who is in the middle of something is not taken elsewhere. The address waits like any other, since the
    // first screen would sweep away whatever was opened before it.
    const QString url = payload["urlapi"].toString();
    // A missing "urlapi", or one that is not text, reads as an empty string and opens nothing. An
    // address that arrives while the app is active is dropped, not kept for later.
    if (!url.isEmpty() && applicationState().get() != ApplicationState::Active)
        openURL(url);
}

void QELAppDelegate::performFetch(const FetchCompletion& completion)
{
    LOG_INFO("************** performFetchWithCompletionHandler **************");
    // Nothing is fetched, but the handler still has to be called.
    completion(FetchResult::NoData);
}

void QELAppDelegate::handleEventsForBackgroundURLSession(const QString& identifier, Task completion)
{
    LOG_INFO("************** handleEventsForBackgroundURLSession: %@ **************", identifier);
    whenConfigured([identifier, completion = std::move(completion)](const QELConfiguration&) {
        // The manager has to be set up with its delegate before the next line asks for the
        // instance and gives it the handler.
        QELURLSessionManager::setUpSessionManagerWithDelegate(QELOfflineService::instance());
        QELURLSessionManager::instance().setSessionCompletionHandler(identifier, completion);
    });
}

} // namespace lumora
