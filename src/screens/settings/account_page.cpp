/*
 * Shows either a login form or the logged-in reader, and swaps one for the other as the account
 * changes. The service's notification, a successful login and a logout all end in
 * showCurrentAccount(), which asks the service who is logged in, clears the page and builds the
 * right half. m_form doubles as the state: a null username field means that no form is on screen,
 * and the login callbacks test it before they touch a control. setLoggingIn() marks the start and
 * end of an attempt.
 */
#include "screens/settings/account_page.h"

#include "core/account/quor/quor_provider.h"
#include "core/account/user_service.h"
#include "core/foundation/localization.h"
#include "platform/base/device.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/palette.h"
#include "platform/ui/controls/spinner.h"
#include "platform/ui/controls/text_field.h"
#include "ui/components/appearance_proxy.h"

namespace lumora {

namespace {

constexpr const char* kProvider = QELQUORProvider::kPluginId;
constexpr float kControlHeight = 50;

const QELAppearanceProxy& appearance() { return QELAppearanceProxy::sharedInstance(); }

float topGap() { return isTablet() ? 64 : 28; }

std::shared_ptr<Label> makeCenteredText(const QString& text, const Font& font, Color color)
{
    const auto label = make<Label>();
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(TextAlignment::Center);
    label->setNumberOfLines(0);
    return label;
}

std::shared_ptr<Label> makeTitle(const QString& text)
{
    return makeCenteredText(text, appearance().secondaryBoldFontWithSize(isTablet() ? 32 : 26), palette::kText);
}

std::shared_ptr<Label> makeSubtitle(const QString& text)
{
    return makeCenteredText(text, appearance().primaryNormalFontWithSize(15), palette::kSecondaryText);
}

std::shared_ptr<TextField> makeField(const QString& identifier, const QString& placeholder)
{
    const auto field = make<TextField>(Rect{0, 0, 0, kControlHeight});
    field->setIdentifier(identifier);
    field->setPlaceholder(placeholder);
    field->setFont(appearance().primaryNormalFontWithSize(16));
    field->setBorderStyle(TextFieldBorder::None);
    field->setTextInsets({0, 16, 0, 16});
    return field;
}

class FilledButton final : public Button {
public:
    // Takes the full width on offer, at a fixed height.
    Size sizeThatFits(Size available) const override { return {available.width, kControlHeight}; }

private:
    void setup() override
    {
        Button::setup();
        layer()->setCornerRadius(10);
        titleLabel()->setFont(appearance().primaryBoldFontWithSize(16));
        // Gives the button its first background, as no change of state has happened yet.
        controlStateDidChange();
    }

    void controlStateDidChange() override
    {
        Button::controlStateDidChange();
        setBackgroundColor(appearance().defaultPrimaryColor().withAlpha(isHighlighted() ? 0.8f : 1));
    }
};

} // namespace

void AccountSettingsPage::setup()
{
    SettingsPage::setup();
    // Delivered on the main queue, because the handler rebuilds views.
    kQELUserServiceUserAccessDidChangeNotification.signal() | deliverOn(mainQueue())
        | subscribe(lifetime(), [this] { showCurrentAccount(); });
    showCurrentAccount();
}

void AccountSettingsPage::showCurrentAccount()
{
    const auto user = QELUserService::instance().userForProvider(kProvider);
    // An update of the access must not take away what the reader is typing.
    if (!user && m_form.username)
        return;
    endEditing();
    removeAllParts();
    // Emptied before the choice below: showUser() creates no form, and m_form would otherwise go
    // on naming controls that have left the page.
    m_form = {};
    m_isLoggingIn = false;
    if (user)
        showUser(*user);
    else
        showLoginForm();
}

void AccountSettingsPage::showLoginForm()
{
    addBlock(makeTitle(QELLocalizedString("Welcome")), topGap());
    addBlock(makeSubtitle(QELLocalizedString("Log in to read everything that your subscription covers.")), 2);

    m_form.username = makeField("username", QELLocalizedString("User name or e-mail"));
    m_form.password = makeField("password", QELLocalizedString("Password"));
    m_form.password->setSecureTextEntry(true);
    m_form.username->addAction(
        ControlEvent::EditingDidEndOnExit, lifetime(), [this] { m_form.password->becomeFirstResponder(); });
    m_form.password->addAction(ControlEvent::EditingDidEndOnExit, lifetime(), [this] { logIn(); });
    addPanel({m_form.username, m_form.password});
    addLoginButton();

    // Below the button, which therefore stays under the pointer when a message comes or goes.
    m_form.message = makeCenteredText({}, appearance().primaryNormalFontWithSize(14), palette::kText);
    m_form.message->setIdentifier("loginMessage");
    addBlock(m_form.message, 18);
}

void AccountSettingsPage::addLoginButton()
{
    m_form.button = make<FilledButton>();
    m_form.button->setIdentifier("login");
    // The square frame is provisional. It gives the spinner a centre, (25, 25), and the flexible
    // margins keep it in the middle when layout widens the button.
    m_form.button->setFrame({0, 0, kControlHeight, kControlHeight});
    m_form.button->onTap(lifetime(), [this] { logIn(); });
    m_form.spinner = m_form.button->add<Spinner>(SpinnerStyle::White);
    m_form.spinner->setCenter(m_form.button->bounds().center());
    m_form.spinner->setAutoresizing(Flexible::Margins);
    addBlock(m_form.button, 16);
    // Comes last because it needs both the button and the spinner. It must not touch the message
    // label, which does not exist yet.
    setLoggingIn(false);
}

void AccountSettingsPage::showUser(const QELUser& user)
{
    // Without a name the e-mail address moves up into the title, and the subtitle stays empty
    // rather than repeat it.
    const bool hasName = !user.displayName.isEmpty();
    addBlock(makeTitle(hasName ? user.displayName : user.email), topGap());
    addBlock(makeSubtitle(hasName ? user.email : QString()), 2);

    std::vector<ViewPtr> products;
    for (const QString& product : QELUserService::instance().productsForProvider(kProvider))
        products.push_back(make<SettingsRow>(product, QELLocalizedString("Active"), nullptr));
    if (products.empty()) {
        products.push_back(make<SettingsRow>(QELLocalizedString("No active subscription"),
            QELLocalizedString("You can read the articles that are open to all."), nullptr));
    }
    addHeading(QELLocalizedString("Your subscriptions"));
    addPanel(products);

    // The reader is logged out on this device at once, whatever the service answers and however long that takes.
    addPanel({makeButtonRow("logout", QELLocalizedString("Log out"), [this] {
        QELUserService::instance().logoutForProvider(kProvider);
        // The rebuild removes the very row whose tap is being handled, so it waits for a later
        // turn of the main queue. If the notification has already rebuilt the page by then, this
        // call finds no user and a form in place, and returns.
        mainQueue().async(guarded(this, [this] { showCurrentAccount(); }));
    })});
}

void AccountSettingsPage::logIn()
{
    // Disabling the button stops taps, but the password field's end of editing leads here as well.
    if (m_isLoggingIn)
        return;
    setLoggingIn(true);
    m_form.message->setText({});
    setNeedsLayout();
    // The user name loses the spaces around it, while the password is sent exactly as typed.
    QELUserService::instance().loginForProvider(kProvider, m_form.username->text().trimmed(), m_form.password->text(),
        guarded(this,
            [this](const QELUser&) {
                // The notification may have replaced the form before this runs, and then there is
                // no button to reset. A form that is still there is reset first, because
                // showCurrentAccount() leaves it standing when the service names no user.
                if (m_form.username)
                    setLoggingIn(false);
                showCurrentAccount();
            }),
        guarded(this, [this](const Error& error) { didFailToLogIn(error); }));
}

void AccountSettingsPage::didFailToLogIn(const Error& error)
{
    // The form may have gone while the request ran, for instance after a login elsewhere.
    if (!m_form.username)
        return;
    setLoggingIn(false);

    AttributedString message(error.failureReason,
        {.font = appearance().primaryBoldFontWithSize(15), .color = appearance().defaultPrimaryColor()});
    message.append(AttributedString('\n' + error.recoverySuggestion));
    // Set after the append, so that the range covers both the reason and the suggestion.
    message.setParagraphStyle(message.range(), {.alignment = TextAlignment::Center, .paragraphSpacing = 4});
    m_form.message->setAttributedText(message);
    setNeedsLayout();

    // Wrong credentials clear the password for retyping; after other failures it stays for another
    // try. The focus then goes to the user name if that is blank, and otherwise to the password.
    if (isAccountError(error, AccountError::WrongCredentials))
        m_form.password->setText({});
    (m_form.username->text().trimmed().isEmpty() ? m_form.username : m_form.password)->becomeFirstResponder();
}

void AccountSettingsPage::setLoggingIn(bool isLoggingIn)
{
    // The flag, the button and the spinner change together here, so the form must exist. The title
    // is emptied to leave the spinner alone in the middle of the button.
    m_isLoggingIn = isLoggingIn;
    m_form.button->setTitle(isLoggingIn ? QString() : QELLocalizedString("Log in"));
    m_form.button->setUserInteractionEnabled(!isLoggingIn);
    if (isLoggingIn)
        m_form.spinner->startAnimating();
    else
        m_form.spinner->stopAnimating();
}

} // namespace lumora
