// A question or a message in a box above everything else. It stays alive while it is shown; alerts that are shown
// meanwhile wait their turn. Enter presses the marked button, Tab and the arrows move the mark, and Escape cancels.
//
//     auto alert = make<Alert>("Video", "Du må være online for å se video.", "OK");
//     alert->show();
#pragma once

#include "platform/base/object.h"
#include "platform/reactive/signal.h"

#include <QStringList>

namespace lumora {

class Alert;
class TextField;
using AlertPtr = std::shared_ptr<Alert>;

class AlertDelegate {
public:
    virtual ~AlertDelegate() = default;

    virtual void alertClickedButton(Alert&, int /* index */) {}
    virtual void alertDidDismiss(Alert&, int /* index */) {}
};

enum class AlertStyle { Default, PlainTextInput, SecureTextInput, LoginAndPasswordInput };

class Alert : public Object {
public:
    // The cancel button, unless its title is empty, has index 0, and the others follow.
    Alert(const QString& title, const QString& message, const QString& cancelButtonTitle,
        const QStringList& otherButtonTitles = {});
    ~Alert() override;

    // The one on screen, if any.
    static AlertPtr current();
    // Every alert that has been shown and is still alive, dismissed or not.
    static std::vector<AlertPtr> everShown();
    // Takes down the one on screen and those that wait, unanswered.
    static void dismissAll();

    QString title() const;
    QString message() const;
    // Tells alerts apart that read the same.
    QString name() const;
    void setName(const QString&);
    std::shared_ptr<AlertDelegate> delegate() const;
    void setDelegate(std::weak_ptr<AlertDelegate>);

    // Answers the new button's index.
    int addButton(const QString& title);
    QStringList buttonTitles() const;
    // Both are -1 when there is none.
    int cancelButtonIndex() const;
    int firstOtherButtonIndex() const;

    void setStyle(AlertStyle);
    std::shared_ptr<TextField> textFieldAt(int index) const;

    // Sends the index of the button that the reader presses.
    Signal<int> buttonClicked() const;

    void show();
    // Short for subscribing to buttonClicked() and show().
    void show(std::function<void(int index)> onClick);
    bool isVisible() const;
    // As if the reader had pressed it.
    void clickButton(int index);
    // Tells the delegate of the dismissal only.
    void dismiss(int buttonIndex, bool animated = true);

private:
    struct Contents;
    const std::unique_ptr<Contents> m_contents;
};

} // namespace lumora
