#include "app/splash_controller.h"

#include "core/webservices/configuration/configuration_manager.h"
#include "platform/base/device.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/spinner.h"
#include "platform/ui/view_animation.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/states/state_views.h"

namespace lumora {

namespace {

// The logo fades in for this long, and then stands for as long again.
constexpr double kStepDuration = 0.5;
constexpr float kLogoOffset = -50;
constexpr float kSpinnerOffset = 150;

} // namespace

QString QELSplashController::backgroundImageNameForCurrentDevice()
{
    if (isTablet())
        return "LaunchImage-700-Landscape.png";
    const QMap<float, QString> namesByHeight{{568, "LaunchImage-700-568h.png"}, {667, "LaunchImage-800-667h.png"},
        {736, "LaunchImage-800-Portrait-736h.png"}};
    return namesByHeight.value(Device::screenSize().height);
}

void QELSplashController::viewDidLoad()
{
    QELViewController::viewDidLoad();
    setupBackground();
    setupErrorView();
    tryLoadConfig();
    setStyle(ScreenStyle::FullScreen);
    Application::shared().setStatusBarStyle(StatusBarStyle::LightContent);
}

void QELSplashController::viewWillAppear(bool animated)
{
    QELViewController::viewWillAppear(animated);
    if (!m_logo)
        addLogo();
}

void QELSplashController::setupBackground()
{
    view()->setBackgroundColor(QELAppearanceProxy::sharedInstance().defaultPrimaryColor());
    const auto background = view()->add<ImageView>(view()->bounds());
    background->setAutoresizing(Flexible::Size);
    if (const QString name = backgroundImageNameForCurrentDevice(); !name.isEmpty())
        background->setImage(Image::named(name));
}

void QELSplashController::setupErrorView()
{
    m_errorView = view()->add<QELLoadingFailedView>();
    m_errorView->setAutoresizing(Flexible::Size);
    m_errorView->setFrame(view()->bounds());
    m_errorView->setBackgroundColor(Color::gray(1, 0.5f));
    m_errorView->onTapToRefreshDo(guarded(this, [this] { retryLoadConfig(); }));
}

void QELSplashController::setupLoadingView()
{
    m_loadingView = view()->add<QELLoadingView>(view()->bounds());
    m_loadingView->setAutoresizing(Flexible::Size);
    show(m_state);
}

void QELSplashController::addLogo()
{
    const Point middle = view()->bounds().center();
    m_activityIndicator = view()->add<Spinner>(SpinnerStyle::WhiteLarge);
    const Rect spinnerFrame = Rect::around(middle, m_activityIndicator->bounds().size());
    m_activityIndicator->setFrame(Rect::at(spinnerFrame.integral().origin(), spinnerFrame.size()));
    m_activityIndicator->setTransform(Transform3D::translation(0, kSpinnerOffset));
    m_activityIndicator->setAlpha(0);

    m_logo = view()->add<ImageView>(Image::named(isTablet() ? "splash_logo_ipad" : "splash_logo_iphone"));
    m_logo->setIdentifier("splashLogo");
    m_logo->setCenter(middle);
    m_logo->setTransform(Transform3D::translation(0, kLogoOffset));
    if (m_kind == Kind::ForceUpdateScreen) {
        show(m_state);
        return m_finishedAnimation.set(true);
    }

    m_activityIndicator->startAnimating();
    show(m_state);
    m_logo->setAlpha(0);
    const auto fadeIn = [this] {
        m_logo->setAlpha(1);
        m_activityIndicator->setAlpha(1);
    };
    animate(kStepDuration, fadeIn, guarded(this, [this](bool) {
        lifetime().add(mainQueue().after(kStepDuration, [this] { m_finishedAnimation.set(true); }));
    }));
}

void QELSplashController::tryLoadConfig()
{
    show(State::Loading);
    m_configSubscription.reset();
    const auto manager = QELConfigurationManager::instance();
    // It outlasts a failure, since coming back to the foreground tries again too.
    manager->configurationSignal() | deliverOn(mainQueue())
        | subscribe(m_configSubscription, [this](const ConfigurationPtr& config) { m_config.set(config); });
    manager->loadError.signal() | skipNull() | deliverOn(mainQueue())
        | subscribe(m_configSubscription, [this](const std::optional<Error>& error) {
              m_errorView->setTitleAndTextUsingError(*error);
              show(State::Failed);
          });
}

void QELSplashController::retryLoadConfig()
{
    QELConfigurationManager::instance()->retryLoadNow();
    tryLoadConfig();
}

void QELSplashController::show(State state)
{
    m_state = state;
    m_errorView->setHidden(state != State::Failed);
    for (View* part : std::initializer_list<View*>{m_logo.get(), m_activityIndicator.get(), m_loadingView.get()}) {
        if (part)
            part->setHidden(state != State::Loading);
    }
}

void QELSplashController::callbackWhenOrIfConfigExists(std::function<void(const ConfigurationPtr&)> callback)
{
    const auto afterAnimation = [this](const ConfigurationPtr& config) {
        return m_finishedAnimation.signal() | filter(std::identity()) | take(1) | map([config] { return config; });
    };
    // From a task of its own, since the callback lets go of this screen.
    m_config.signal() | skipNull() | take(1) | flatMap(afterAnimation) | deliverOn(mainQueue())
        | subscribe(lifetime(), std::move(callback));
}

} // namespace lumora
