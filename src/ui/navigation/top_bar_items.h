// What goes into the slots of a top bar: `topBar()->setRightItem(make<QELTopBarItemViewShareButton>(action));`
#pragma once

#include "platform/ui/view.h"

#include <QDateTime>

namespace lumora {

class Button;
class Label;

class QELTopBarItemView : public View {
public:
    using View::View;

    // The action of a button, so that a screen can run it too. Empty for the other kinds.
    Task actionBlock;

    // Gives a button the picture in the bar's colours for each state.
    static void setupMenuButton(Button&, const Image&);
    static std::shared_ptr<Label> createThinLabelWithText(const QString&);
};

using TopBarItemPtr = std::shared_ptr<QELTopBarItemView>;

// The item takes the view's frame, and the view fills it.
class QELTopBarItemViewCustom final : public QELTopBarItemView {
public:
    explicit QELTopBarItemViewCustom(ViewPtr view);

protected:
    void setup() override;

private:
    const ViewPtr m_view;
};

// The button's identifier is `name`.
class TopBarButtonItem : public QELTopBarItemView {
public:
    const std::shared_ptr<Button>& button() const { return m_button; }
    bool enabled() const;
    void setEnabled(bool);

protected:
    TopBarButtonItem(
        const char* name, const char* image, Size itemSize, Task action, std::optional<Size> buttonSize = {});
    void setup() override;

private:
    const std::shared_ptr<Button> m_button;
};

class QELTopBarItemViewBackButton final : public TopBarButtonItem {
public:
    explicit QELTopBarItemViewBackButton(Task action);
};

class QELTopBarItemViewMenuButton final : public TopBarButtonItem {
public:
    explicit QELTopBarItemViewMenuButton(Task action);
};

class QELTopBarItemViewCloseButton final : public TopBarButtonItem {
public:
    explicit QELTopBarItemViewCloseButton(Task action);
};

class QELTopBarItemViewShareButton final : public TopBarButtonItem {
public:
    explicit QELTopBarItemViewShareButton(Task action);
    const std::shared_ptr<Button>& shareButton() const { return button(); }
};

class QELTopBarItemViewSettingsButton final : public TopBarButtonItem {
public:
    explicit QELTopBarItemViewSettingsButton(Task action);
    const std::shared_ptr<Button>& settingsButton() const { return button(); }
};

class QELTopBarItemViewMainTitle final : public QELTopBarItemView {
public:
    explicit QELTopBarItemViewMainTitle(const QString& title);

    QString title() const;
    void setTitle(const QString&);
    const std::shared_ptr<Label>& titleLabel() const { return m_titleLabel; }

protected:
    void setup() override;

private:
    const std::shared_ptr<Label> m_titleLabel;
};

// A thin text for the right slot.
class QELTopBarItemViewLabel : public QELTopBarItemView {
public:
    explicit QELTopBarItemViewLabel(const QString& title);

protected:
    void setup() override;

private:
    const std::shared_ptr<Label> m_label;
};

class QELTopBarItemViewDate final : public QELTopBarItemViewLabel {
public:
    // Today.
    QELTopBarItemViewDate();
    explicit QELTopBarItemViewDate(const QDateTime&);

    const QDateTime& date() const { return m_date; }

private:
    const QDateTime m_date;
};

// At most 30 points high.
class QELTopBarItemViewLogo final : public QELTopBarItemView {
public:
    explicit QELTopBarItemViewLogo(Image logo);

protected:
    void setup() override;

private:
    const Image m_logo;
};

} // namespace lumora
