/*
 * Hands the statistics plugins and the login provider, built from the configuration's plugin
 * entries, to the services that use them. Both setups share one Quor provider: whichever runs
 * first creates it, and the other gets the same object. So neither depends on the order of the
 * calls.
 */
#include "app/lumora_delegate.h"

#include "core/account/quor/quor_provider.h"
#include "core/account/user_service.h"
#include "core/statistics/plugins/tns_plugin.h"
#include "core/statistics/plugins/xiti_plugin.h"
#include "core/statistics/statistics_service.h"
#include "platform/web/web_view.h"

namespace lumora {

namespace {

// Looks the entry up by the plugin's own identifier. An entry that is absent or not an object
// gives an empty object.
template<typename Plugin>
QJsonObject entryOf(const QELConfiguration& configuration)
{
    return configuration.plugins[Plugin::kPluginId].toObject();
}

} // namespace

void AppDelegate::setUpStatisticsModules(const QELConfiguration& configuration)
{
    QELStatisticsService::instance().setUpWithStatisticsPlugins({
        std::make_shared<QELXiTiStatisticsPlugin>(entryOf<QELXiTiStatisticsPlugin>(configuration)),
        std::make_shared<TNSStatisticsPlugin>(entryOf<TNSStatisticsPlugin>(configuration), WebView::userAgent()),
        quorInstanceWithConfiguration(configuration),
    });
}

void AppDelegate::setUpAuthenticationAndAuthorizationModules(const QELConfiguration& configuration)
{
    const auto& provider = quorInstanceWithConfiguration(configuration);
    QELUserService::instance().setUpWithAuthenticators({provider}, {provider});
}

const std::shared_ptr<QELQUORProvider>& AppDelegate::quorInstanceWithConfiguration(
    const QELConfiguration& configuration)
{
    // A later call with another configuration still gets the first provider, and that
    // configuration's entry is not read.
    if (!m_quorProvider)
        m_quorProvider = make<QELQUORProvider>(entryOf<QELQUORProvider>(configuration));
    return m_quorProvider;
}

} // namespace lumora
