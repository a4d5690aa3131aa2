/*
 * Shows an alert over a button that stays behind it as a blocker, and opens the store page when
 * the answer calls for it. The alert is held weakly, so dismiss() also works after it has gone.
 */
#include "ui/navigation/update_dialog.h"

#include "core/foundation/application_helper.h"
#include "platform/ui/application.h"
#include "platform/ui/controls/alert.h"

namespace lumora {

UpdateDialog::UpdateDialog(const Rect& frame, QString title, QString message, UpdateDialogType type)
    : Button(frame)
    , m_title(std::move(title))
    , m_message(std::move(message))
    , m_type(type)
{
}

void UpdateDialog::setup()
{
    Button::setup();
    onTap(lifetime(), [this] { showAlert(); });
}

void UpdateDialog::showAlert()
{
    const bool isForced = m_type == UpdateDialogType::Forced;
    const auto alert
        = isForced ? make<Alert>(m_title, m_message, "OK") : make<Alert>(m_title, m_message, "Nei", QStringList{"Ja"});
    m_alert = alert;
    alert->show(guarded(this, [this, isForced](int button) {
        // A forced blocker stays, so the next tap brings the alert back.
        if (!isForced)
            removeFromSuperview();
        // Button 1 is "Ja".
        if (isForced || button == 1)
            Application::shared().openUrl(HXApplicationHelper::appStoreURL());
    }));
}

void UpdateDialog::dismiss()
{
    if (const auto alert = m_alert.lock())
        alert->dismiss(alert->cancelButtonIndex(), false);
    removeFromSuperview();
}

} // namespace lumora
