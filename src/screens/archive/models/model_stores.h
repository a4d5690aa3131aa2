// The observable lists of covers that an issue grid shows: a publication's issues, or the favourites.
// They change on the main thread only.
#pragma once

#include "platform/graphics/image.h"
#include "screens/archive/models/view_model.h"
#include "screens/settings/offline_popover_settings_view.h"

namespace lumora {

class QELIssueGroupViewStore;
struct QELFavorite;
struct QELPublication;

// What a grid shows when it has no covers.
struct QELIssueGroupViewModelStoreNoElementsModel {
    QString title;
    QString message;
    Image noElementsImage;
};

class QELIssueGroupViewModelStore : public Object, public QELOfflinePopoverSettingsViewProtocol {
public:
    // Empty until it is known.
    Property<QString> title;
    // Null until the first list is made. It is never empty: the last list stays while there is nothing to show.
    Property<CoverListPtr> viewModelObjects;
    Property<std::optional<QELIssueGroupViewModelStoreNoElementsModel>> noElementsModel;
    // These two are about the first list only.
    Property<std::optional<Error>> loadError;
    Property<bool> isLoading;

    virtual void startOrCheckForUpdatesNow() {}
    // Whether the grid offers the offline popover.
    virtual bool offlineOptionAvailable() const;

    // Unless overridden, the popover switches the automatic download of publicationIdForPopOver().
    OfflineSwitchKind offlineSwitchKind() const override { return OfflineSwitchKind::AutomaticDownload; }
    QString publicationIdForPopOver() const override { return {}; }
    void settingsViewChangedSetting(QELOfflinePopoverSettingsView&, int setting, bool value) override;
    bool settingsViewDefaultValueForSetting(QELOfflinePopoverSettingsView&, int setting) const override;
};

class QELIssueGroupViewIssueModelStore final : public QELIssueGroupViewModelStore {
public:
    explicit QELIssueGroupViewIssueModelStore(const QString& publicationId);

    const std::shared_ptr<QELIssueGroupViewStore>& store() const { return m_store; }

    void startOrCheckForUpdatesNow() override;
    QString publicationIdForPopOver() const override;

private:
    void setup() override;
    void generateViewModel(const QELPublication&);
    void followMainIssue(const CoverModelPtr& first);

    const std::shared_ptr<QELIssueGroupViewStore> m_store;
    Lifetime m_mainIssueObservations;
};

class QELIssueGroupViewFavoritesModelStore final : public QELIssueGroupViewModelStore {
public:
    static bool availableOffline();
    static void setAvailableOffline(bool);

    bool offlineOptionAvailable() const override { return true; }
    OfflineSwitchKind offlineSwitchKind() const override { return OfflineSwitchKind::FavoritesAvailableOffline; }
    void settingsViewChangedSetting(QELOfflinePopoverSettingsView&, int setting, bool value) override;
    bool settingsViewDefaultValueForSetting(QELOfflinePopoverSettingsView&, int setting) const override;

private:
    void setup() override;
    void show(const std::vector<QELFavorite>&);
    void setupNoElementsModel();
};

} // namespace lumora
