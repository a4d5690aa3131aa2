// The content of an issue grid's popover: the one switch that keeps its issues on the device, and what it does.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

class QELOfflinePopoverSettingsView;
class Switch;

// What the switch stands for, which decides its texts.
enum class OfflineSwitchKind { AutomaticDownload, FavoritesAvailableOffline };

class QELOfflinePopoverSettingsViewProtocol {
public:
    virtual ~QELOfflinePopoverSettingsViewProtocol() = default;

    virtual OfflineSwitchKind offlineSwitchKind() const = 0;
    virtual QString publicationIdForPopOver() const = 0;
    // The switch is setting 0.
    virtual void settingsViewChangedSetting(QELOfflinePopoverSettingsView&, int setting, bool value) = 0;
    virtual bool settingsViewDefaultValueForSetting(QELOfflinePopoverSettingsView&, int setting) const = 0;
};

// It has its size as soon as it is made.
class QELOfflinePopoverSettingsView final : public View {
public:
    explicit QELOfflinePopoverSettingsView(std::shared_ptr<QELOfflinePopoverSettingsViewProtocol> store)
        : m_store(std::move(store))
    {
    }

    const std::shared_ptr<QELOfflinePopoverSettingsViewProtocol>& store() const { return m_store; }
    // The setting can be changed elsewhere too, so call this before each showing.
    void readSwitchFromStore();

protected:
    void setup() override;

private:
    const std::shared_ptr<QELOfflinePopoverSettingsViewProtocol> m_store;
    std::shared_ptr<Switch> m_switch;
};

} // namespace lumora
