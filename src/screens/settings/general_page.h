// The general settings: what is downloaded and over which network, and how much room the stored content takes.
#pragma once

#include "screens/settings/settings_page.h"

namespace lumora {

struct QELConfiguration;

// "0 kB", "312 kB", "4,7 MB", "1,25 GB".
QString textForByteCount(quint64 bytes);

class GeneralSettingsPage final : public SettingsPage {
public:
    using SettingsPage::SettingsPage;

protected:
    void setup() override;

private:
    // The configuration is null for a moment after all content has been deleted.
    void build(const QELConfiguration*);
    void addDownloadSwitches();
    void addAutoDownloadSwitches(const QELConfiguration&);
    void addStorage();
    void confirmAndDelete(const QString& question, const QString& consequence, Task deletion);
    // Runs `work`, if there is any, and then measures, both off the main thread.
    void measureAfter(Task work);

    std::shared_ptr<Label> m_temporarySize;
    std::shared_ptr<Label> m_totalSize;
    std::vector<std::shared_ptr<Button>> m_deleteButtons;
    Lifetime m_measurement;
};

} // namespace lumora
