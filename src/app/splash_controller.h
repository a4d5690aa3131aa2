// The first thing that the reader sees: the logo while the configuration loads, or why it could not be loaded.
#pragma once

#include "core/webservices/configuration/configuration.h"
#include "ui/navigation/view_controller.h"

namespace lumora {

class ImageView;
class QELLoadingFailedView;
class QELLoadingView;
class Spinner;

class QELSplashController final : public QELViewController {
public:
    // The screen behind a forced update has neither spinner nor animation.
    enum class Kind { Launch, ForceUpdateScreen };

    explicit QELSplashController(Kind kind = Kind::Launch)
        : m_kind(kind)
    {
    }

    // Empty for a screen size that has no picture.
    static QString backgroundImageNameForCurrentDevice();

    // Called once, when there is a configuration and the logo's animation has ended.
    void callbackWhenOrIfConfigExists(std::function<void(const ConfigurationPtr&)>);

    // Adds a loading view over the whole screen, which shows and hides with the logo.
    void setupLoadingView();

    void viewWillAppear(bool animated) override;

protected:
    // Starts the load.
    void viewDidLoad() override;

private:
    enum class State { Loading, Failed };

    void setupBackground();
    void setupErrorView();
    void addLogo();
    void tryLoadConfig();
    void retryLoadConfig();
    void show(State);

    const Kind m_kind;
    State m_state = State::Loading;
    std::shared_ptr<ImageView> m_logo;
    std::shared_ptr<Spinner> m_activityIndicator;
    std::shared_ptr<QELLoadingFailedView> m_errorView;
    std::shared_ptr<QELLoadingView> m_loadingView;
    Property<ConfigurationPtr> m_config;
    Property<bool> m_finishedAnimation;
    Lifetime m_configSubscription;
};

} // namespace lumora
