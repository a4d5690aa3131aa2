// Starts the reading platform's services in their order, and answers what the system tells the app from then on.
// A publisher's app derives from it to choose its login and statistics modules. Main thread only.
#pragma once

#include "app/push/push_commands.h"
#include "core/webservices/configuration/configuration.h"
#include "platform/base/timer.h"
#include "platform/ui/application.h"

namespace lumora {

class QELMainMenuController;

class QELAppDelegate : public Object, public ApplicationDelegate {
public:
    const WindowPtr& window() const { return m_window; }
    const std::shared_ptr<QELMainMenuController>& menu() const { return m_menu; }

    // Nothing in it waits for the network.
    void applicationDidFinishLaunching() override;
    void applicationDidBecomeActive() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The address is routed once the first screen is up.
    void openURL(const QString& url);
    // These three wait for the first configuration where they need it, and call their handler exactly once.
    void didReceiveRemoteNotification(const QJsonObject& payload, FetchCompletion);
    void performFetch(const FetchCompletion&);
    void handleEventsForBackgroundURLSession(const QString& identifier, Task completion);

protected:
    // The steps of the launch, in their order.
    virtual void setUpLogging();
    virtual void setUpHockeyApp();
    virtual void setUpConsumerKeysForSharing() {}
    virtual void setUpCache();
    virtual void prepareForLaunch();
    virtual void loadAppearance();
    virtual void setupWindowAndDefaultMainController();
    virtual void showConfigLoadingControllerUntilConfigExists();
    virtual void disableIdleTimer();

    // Called for every configuration.
    virtual void setUpStatisticsModules(const QELConfiguration&) {}
    // Called at every activation. Unless overridden it registers the development provider, logged in with the settings
    // "testProviderUser" and "testProviderPassword".
    virtual void setUpAuthenticationAndAuthorizationModules(const QELConfiguration&);

private:
    void showFirstScreen(const ConfigurationPtr&);
    void handleLoadedOrChangedConfiguration(const QELConfiguration&);
    void reloadDeletedConfiguration();

    void setUpAuthenticationAndAuthorizationAndUpdateUserAccess();
    void handlePush(const QJsonObject& payload);
    // At once when there is a configuration.
    void whenConfigured(std::function<void(const QELConfiguration&)>);

    WindowPtr m_window;
    WindowPtr m_statusStrip;
    std::shared_ptr<QELMainMenuController> m_menu;
    bool m_isUpdatingUserAccess = false;
    Lifetime m_reload;
    Timer m_reloadRetry;
};

} // namespace lumora
