/*
 * Shows one switch with a title to its left and an explanation below, and sizes itself to fit
 * them. The store picks the wording, supplies the switch's value and hears of each change; the
 * view holds no setting of its own.
 */
#include "screens/settings/offline_popover_settings_view.h"

#include "core/foundation/localization.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/palette.h"
#include "platform/ui/controls/switch.h"
#include "screens/settings/settings_page.h"
#include "ui/components/appearance_proxy.h"

#include <cmath>

namespace lumora {

namespace {

// It fits a phone.
constexpr float kWidth = 296;
constexpr float kMargin = 18;
constexpr int kSetting = 0;

} // namespace

void QELOfflinePopoverSettingsView::setup()
{
    View::setup();
    const auto& appearance = QELAppearanceProxy::sharedInstance();
    const bool isForFavorites = m_store->offlineSwitchKind() == OfflineSwitchKind::FavoritesAvailableOffline;

    m_switch = SettingsPage::makeSwitch("offlineSwitch", false,
        guarded(this, [this](bool isOn) { m_store->settingsViewChangedSetting(*this, kSetting, isOn); }));
    m_switch->setFrame(Rect::at({kWidth - kMargin - Switch::kSize.width, kMargin}, Switch::kSize));
    addSubview(m_switch);
    readSwitchFromStore();

    // The title takes the room that the switch leaves, ending 8 before it. It has the switch's
    // height, so the two line up, and a long translation shrinks instead of running under the
    // switch.
    const auto title = add<Label>(Rect{kMargin, kMargin, m_switch->frame().x - kMargin - 8, Switch::kSize.height});
    title->setFont(appearance.primaryBoldFontWithSize(16));
    title->setTextColor(palette::kText);
    title->setAdjustsFontSizeToFitWidth(true);
    title->setText(QELLocalizedString(isForFavorites ? "Available offline" : "Automatic download"));

    const QString explanation = QELLocalizedString(isForFavorites
            ? "Your favorites are downloaded, so that you can read them without a network."
            : "The newest issues are downloaded as they come out, so that you can read them without a network.");
    const auto info = add<Label>();
    info->setNumberOfLines(0);
    info->setAttributedText(AttributedString(explanation,
        {appearance.primaryNormalFontWithSize(13.5f), palette::kSecondaryText, ParagraphStyle{.lineSpacing = 2}}));
    // With the constants above this is 296 - 2 * 18 = 260. The height is rounded up so that a
    // fraction cannot cut off the last line.
    const float textWidth = kWidth - 2 * kMargin;
    info->setFrame(
        {kMargin, title->frame().maxY() + 10, textWidth, std::ceil(info->sizeThatFits({textWidth, 0}).height)});

    // This has to come last, since the height follows from the wrapped explanation: a longer
    // translation makes a taller popover.
    setFrame({0, 0, kWidth, info->frame().maxY() + kMargin});
}

void QELOfflinePopoverSettingsView::readSwitchFromStore()
{
    m_switch->setOn(m_store->settingsViewDefaultValueForSetting(*this, kSetting));
}

} // namespace lumora
