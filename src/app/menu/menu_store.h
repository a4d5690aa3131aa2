// Which screen each type of menu item opens, and where the menu's logo leads.
#pragma once

namespace lumora {

class QELMainController;
class QELMainMenuController;

// Each route makes its screen the root screen of `mainController`, which must outlive the menu's routes.
void setUpDefaultMenuRoutes(QELMainMenuController&, QELMainController& mainController);

} // namespace lumora
