/*
 * Builds the settings for downloads and storage, and keeps the slow work on stored content off the
 * main thread. The page appears at once; if the configuration is missing, its first arrival builds
 * the page anew, now with any switches for automatic download. Measuring and deleting share one
 * path, measureAfter(): confirmAndDelete() hands it a deletion, build() hands it nothing, and
 * either way the sizes come back on the main queue. addStorage() must run before it, since it
 * creates the labels and buttons that measureAfter() changes.
 */
#include "screens/settings/general_page.h"

#include "core/foundation/localization.h"
#include "core/services/favorites/favorite_service.h"
#include "core/services/offline/offline_service.h"
#include "core/storage/storage_file_helper.h"
#include "core/storage/system_manager.h"
#include "core/webservices/configuration/configuration_manager.h"
#include "core/webservices/url_session_manager.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/alert.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/palette.h"
#include "platform/ui/controls/switch.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/background_refresh_alert.h"

namespace lumora {

namespace {

struct Sizes {
    quint64 temporary;
    quint64 total;
};

struct DownloadablePublication {
    QString id;
    QString switchTitle;
};

void collectPublicationsOfMenu(const std::vector<QELMenuItem>& items, QStringList& ids, QMap<QString, QString>& names)
{
    for (const QELMenuItem& item : items) {
        // An item without an action or a "pubId" gives an empty id and is passed over, but its
        // children are still searched.
        const QString id = item.action ? item.action->params.value("pubId").toString() : QString();
        // An item is handled before its children, and the first title met for an id is the one
        // that stays.
        if (!id.isEmpty() && !ids.contains(id)) {
            ids << id;
            names.insert(id, item.title);
        }
        collectPublicationsOfMenu(item.items, ids, names);
    }
}

// In the menu's order. A publication that only the menu names follows the default entry, and goes by its menu title.
std::vector<DownloadablePublication> downloadablePublications(const QELConfiguration& configuration)
{
    QStringList ids;
    QMap<QString, QString> names;
    collectPublicationsOfMenu(configuration.menu.groups, ids, names);
    // Appended after the menu's ids, so that removing duplicates keeps the menu's order.
    ids << configuration.publications.publicationIds();
    ids.removeDuplicates();

    std::vector<DownloadablePublication> found;
    for (const QString& id : ids) {
        const auto offline = configuration.publications.offlineConfigForPublicationId(id);
        if (!offline || !offline->autoDownloadAllowed)
            continue;
        // An id outside `custom` would get the default entry's title, the same for each such
        // publication, hence the first test. Without a title of its own the row takes the menu's,
        // and failing that the bare id.
        const bool hasOwnTitle
            = configuration.publications.custom.contains(id) && !offline->autoDownloadSettingsTitle.isEmpty();
        found.push_back({id, hasOwnTitle ? offline->autoDownloadSettingsTitle : names.value(id, id)});
    }
    return found;
}

ViewPtr makeAutoDownloadRow(const DownloadablePublication& publication)
{
    // Copies the id, because the switch outlives the list that `publication` refers into.
    const auto flip = [id = publication.id](bool isOn) {
        // Turning the switch off needs no warning. The choice is stored without waiting for an
        // answer to the alert.
        if (isOn)
            BackgroundCellularAlertViewHelper::showBackgroundDownloadAlertViewIfNotAllowed();
        QELOfflineService::instance()->setAutoDownload(isOn, id);
    };
    const bool isOn = QELOfflineService::instance()->autoDownloadForPublicationId(publication.id);
    return make<SettingsRow>(
        publication.switchTitle, QString(), SettingsPage::makeSwitch("autoDownload." + publication.id, isOn, flip));
}

std::shared_ptr<Label> makeSizeLabel(const QString& identifier)
{
    // Framed in advance, since the label has no text until a measurement starts.
    const auto label = make<Label>(Rect{0, 0, 80, 24});
    label->setIdentifier(identifier);
    label->setFont(QELAppearanceProxy::sharedInstance().primaryNormalFontWithSize(16));
    label->setTextColor(palette::kSecondaryText);
    label->setTextAlignment(TextAlignment::Right);
    return label;
}

} // namespace

QString textForByteCount(quint64 bytes)
{
    // QString::number() writes a decimal point whatever the locale, and here it becomes a comma.
    const auto text = [](double amount, int decimals, const char* unit) {
        return QString::number(amount, 'f', decimals).replace('.', ',') + ' ' + unit;
    };
    // The limits are where rounding would give a thousand of the smaller unit.
    const auto count = double(bytes);
    // 999 499 bytes give "999 kB", but 999 500 would round to "1000 kB" and so become "1,0 MB". In
    // the same way 999 950 000 bytes give "1,00 GB". Fewer than 500 bytes show as "0 kB".
    if (count < 999.5e3)
        return text(count / 1e3, 0, "kB");
    return count < 999.95e6 ? text(count / 1e6, 1, "MB") : text(count / 1e9, 2, "GB");
}

void GeneralSettingsPage::setup()
{
    SettingsPage::setup();
    const auto manager = QELConfigurationManager::instance();
    // This local pointer keeps the configuration alive while build() reads it through a plain
    // pointer.
    const ConfigurationPtr configuration = QELConfigurationManager::configuration();
    build(configuration.get());
    if (!configuration) {
        // Takes just the first configuration, so that later ones do not rebuild the page while it
        // is in use.
        manager->configurationSignal() | take(1) | deliverOn(mainQueue())
            | subscribe(lifetime(), [this](const ConfigurationPtr& late) { build(late.get()); });
    }
}

void GeneralSettingsPage::build(const QELConfiguration* configuration)
{
    // build() can run a second time, so the earlier parts go first. addStorage() then points the
    // members at the new labels and buttons.
    removeAllParts();
    addDownloadSwitches();
    if (configuration)
        addAutoDownloadSwitches(*configuration);
    addStorage();
    measureAfter({});
}

void GeneralSettingsPage::addDownloadSwitches()
{
    addHeading(QELLocalizedString("Downloads"));
    addPanel({
        make<SettingsRow>(QELLocalizedString("Download over mobile data"),
            QELLocalizedString("Otherwise downloads wait for Wi-Fi."),
            makeSwitch("cellular", QELURLSessionManager::useCellularDataForDownload(),
                &QELURLSessionManager::setUseCellularDataForDownload)),
        make<SettingsRow>(QELLocalizedString("Favorites available offline"),
            QELLocalizedString("Issues are downloaded as you mark them."),
            makeSwitch("favoritesOffline", QELFavoriteService::instance().favoritesAvailableOffline(),
                [](bool isOn) { QELFavoriteService::instance().setFavoritesAvailableOffline(isOn); })),
    });
}

void GeneralSettingsPage::addAutoDownloadSwitches(const QELConfiguration& configuration)
{
    std::vector<ViewPtr> rows;
    for (const DownloadablePublication& publication : downloadablePublications(configuration))
        rows.push_back(makeAutoDownloadRow(publication));
    // Leaves out the heading too when no publication allows automatic downloads.
    if (rows.empty())
        return;
    addHeading(QELLocalizedString("Automatic download"));
    addPanel(rows);
}

void GeneralSettingsPage::addStorage()
{
    m_temporarySize = makeSizeLabel("temporarySize");
    m_totalSize = makeSizeLabel("totalSize");
    addHeading(QELLocalizedString("Storage"));
    addPanel({
        make<SettingsRow>(QELLocalizedString("Temporary content"), QString(), m_temporarySize),
        make<SettingsRow>(QELLocalizedString("All content"), QString(), m_totalSize),
    });

    const auto deleteTemporary = [this] {
        confirmAndDelete(QELLocalizedString("Delete temporary content?"),
            QELLocalizedString("Issues that you have only opened are deleted. Downloaded issues are kept."),
            &QELStorageFileHelper::deleteTempContent);
    };
    const auto deleteAll = [this] {
        confirmAndDelete(QELLocalizedString("Delete all content?"),
            QELLocalizedString("Downloaded issues are deleted too. Your favorites and settings are kept."), [] {
                QELStorageFileHelper::deleteAllContent();
                // The configuration and the web bundles went too, and the next article will need them.
                QELConfigurationManager::instance();
            });
    };
    // Kept so that measureAfter() can disable both during a deletion.
    m_deleteButtons = {
        makeButtonRow("deleteTemporary", QELLocalizedString("Delete temporary content"), deleteTemporary),
        makeButtonRow("deleteAll", QELLocalizedString("Delete all content"), deleteAll),
    };
    addPanel({m_deleteButtons.begin(), m_deleteButtons.end()});
}

void GeneralSettingsPage::confirmAndDelete(const QString& question, const QString& consequence, Task deletion)
{
    const auto alert
        = make<Alert>(question, consequence, QELLocalizedString("Cancel"), QStringList{QELLocalizedString("Delete")});
    // A button other than "Delete" changes nothing. The handler holds its own copy of the
    // deletion, because this method has returned by the time the reader answers.
    alert->show(guarded(this, [this, deletion, confirm = alert->firstOtherButtonIndex()](int button) {
        if (button == confirm)
            measureAfter(deletion);
    }));
}

void GeneralSettingsPage::measureAfter(Task work)
{
    m_temporarySize->setText("…");
    m_totalSize->setText("…");
    // A deletion disables both buttons until the new sizes arrive, so a second one cannot be
    // started here meanwhile; plain measuring leaves them enabled. `work` has to be tested before
    // it is moved into the task below.
    for (const auto& button : m_deleteButtons)
        button->setEnabled(!work);

    const Subject<Sizes> measured;
    // Drops a measurement that is still under way. Its older sizes would otherwise replace the
    // dots and enable the buttons again while a deletion is running.
    m_measurement.reset();
    measured.signal() | deliverOn(mainQueue()) | subscribe(m_measurement, [this](const Sizes& sizes) {
        m_temporarySize->setText(textForByteCount(sizes.temporary));
        m_totalSize->setText(textForByteCount(sizes.total));
        for (const auto& button : m_deleteButtons)
            button->setEnabled(true);
    });
    // Not part of the subscription: a deletion that the reader has confirmed is done even if they leave the screen.
    backgroundQueue().async([work = std::move(work), measured] {
        if (work)
            work();
        // Measured in the same task as the deletion and after it, so the figures show what is
        // left. Once the subscription has ended, they go unused.
        measured.next({QELSystemHelper::cacheFolderSize(), QELSystemHelper::totalQELSize()});
    });
}

} // namespace lumora
