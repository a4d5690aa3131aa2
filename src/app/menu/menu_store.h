// Which screen each type of menu item opens, and where the menu's logo leads.
#pragma once

namespace lumora {

class QELMainController;
class QELMainMenuController;

class QELMainMenuControllerStore {
public:
    virtual ~QELMainMenuControllerStore() = default;

    // Gives the menu its routes. Each makes its screen the root screen of the main controller, which owns the menu.
    virtual void setupStoreUsingMainController(QELMainController&, QELMainMenuController&) const = 0;
};

class QELMainMenuControllerStoreDefault final : public QELMainMenuControllerStore {
public:
    void setupStoreUsingMainController(QELMainController&, QELMainMenuController&) const override;
};

} // namespace lumora
