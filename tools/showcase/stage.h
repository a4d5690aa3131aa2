// Where an exhibit sets itself up: a screen in the app's real root controller, and a newsstand if it wants one.
//
//     const Exhibit kArrows("arrows", [](Stage& stage) { stage.cell("Flipped up").add<QELArrow>(...); });
#pragma once

#include "newsstand/newsstand.h"
#include "ui/navigation/view_controller.h"

#include <map>

namespace lumora {

class Stage;

// Declare one at namespace scope in any file under exhibits/.
struct Exhibit {
    using SetUp = std::function<void(Stage&)>;

    Exhibit(const char* name, SetUp);
    static const std::map<QString, SetUp>& all();
};

class Stage final {
public:
    // Opens the window and runs the exhibit of that name.
    explicit Stage(const QString& exhibitName);
    ~Stage();

    QELViewController& screen() const { return *m_screen; }
    // The screen below its top bar.
    View& canvas() const { return *m_canvas; }
    // The next tile of a grid on the canvas, with a caption under it.
    View& cell(const QString& caption, Color background = Color::white(), Size = {232, 190});
    // Takes the place of the screen.
    void show(ScreenPtr);

    // Runs while the exhibit is shown: at every frame with a value that swings from 0 to 1 and back, or now and then.
    void swing(std::function<void(float)>, double period = 3);
    void every(double seconds, Task);
    Lifetime& lifetime() { return m_lifetime; }

    // Started on first use, which returns once the services have their configuration from it.
    Newsstand& newsstand();

private:
    ScreenPtr m_screen;
    ViewPtr m_canvas;
    Point m_nextCell;
    float m_rowHeight = 0;
    WindowPtr m_window;
    WindowPtr m_statusStrip;
    std::unique_ptr<Newsstand> m_newsstand;
    Lifetime m_lifetime;
};

} // namespace lumora
