// Tells the reader that the app must or may be updated, and blocks the app for as long as it exists.
#pragma once

#include "platform/ui/controls/button.h"
#include "ui/navigation/main_controller.h"

namespace lumora {

class Alert;

class UpdateDialog final : public Button {
public:
    UpdateDialog(const Rect& frame, QString title, QString message, UpdateDialogType);

    UpdateDialogType type() const { return m_type; }
    // Any later tap on the blocker shows the alert again.
    void showAlert();
    // Takes the alert and the blocker away.
    void dismiss();

protected:
    void setup() override;

private:
    const QString m_title;
    const QString m_message;
    const UpdateDialogType m_type;
    std::weak_ptr<Alert> m_alert;
};

} // namespace lumora
