// The reader's account: the login form, or who is logged in, what they hold and a way to log out.
#pragma once

#include "core/account/providers.h"
#include "screens/settings/settings_page.h"

namespace lumora {

class Spinner;
class TextField;

// It follows logins and logouts that happen elsewhere too.
class AccountSettingsPage final : public SettingsPage {
public:
    using SettingsPage::SettingsPage;

protected:
    void setup() override;

private:
    void showCurrentAccount();
    void showLoginForm();
    void showUser(const QELUser&);
    void addLoginButton();

    void logIn();
    void didFailToLogIn(const Error&);
    void setLoggingIn(bool);

    // All null while the reader is logged in.
    struct Form {
        std::shared_ptr<TextField> username;
        std::shared_ptr<TextField> password;
        std::shared_ptr<Label> message;
        std::shared_ptr<Button> button;
        std::shared_ptr<Spinner> spinner;
    };
    Form m_form;
    bool m_isLoggingIn = false;
};

} // namespace lumora
