// The two settings screens: `make<QELSettingsController>(QELSettingsType::General)`. Each sets its own title.
#pragma once

#include "ui/navigation/view_controller.h"

namespace lumora {

class SettingsPage;

enum class QELSettingsType {
    // Downloads and stored content.
    General = 0,
    // The login form, or who is logged in and what they hold.
    Subscriptions = 1,
};

class QELSettingsController final : public QELViewController {
public:
    explicit QELSettingsController(QELSettingsType type)
        : m_type(type)
    {
    }

    QELSettingsType type() const { return m_type; }

    void viewWillDisappear(bool animated) override;

protected:
    void viewDidLoad() override;
    void gainedMainFocus() override;

private:
    const QELSettingsType m_type;
    std::shared_ptr<SettingsPage> m_page;
};

} // namespace lumora
