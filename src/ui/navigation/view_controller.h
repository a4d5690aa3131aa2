// The base of every full screen, with its top bar, style, main focus and tutorial banner, and of what screens embed.
#pragma once

#include "platform/ui/application.h"
#include "platform/ui/view_controller.h"
#include "ui/navigation/top_bar_view.h"

namespace lumora {

class QELTutorialView;
struct QELTutorialStore;

// Bits: 1 shows the top bar, 2 shows the status strip, 4 makes the strip's content light. Nothing tests 8.
enum class ScreenStyle {
    Bare = 0,
    BothBars = 3,
    LightStatusBar = 6,
    FullScreen = 8,
    Standard = 11,
    FullScreenLight = 12,
};

constexpr bool showsTopBar(ScreenStyle style) { return int(style) & 1; }
constexpr bool showsStatusBar(ScreenStyle style) { return int(style) & 2; }
constexpr bool hasLightStatusBar(ScreenStyle style) { return int(style) & 4; }

// The top bar and the status strip come and go together, in the same way.
using BarAnimation = StatusBarAnimation;

class QELViewController : public ViewController {
public:
    // Made on first use, which loads the view.
    const std::shared_ptr<QELTopBarView>& topBar();
    // Also replaces the top bar's centre item.
    void setTitle(const QString&) override;

    ScreenStyle style() const { return m_style; }
    virtual void setStyle(ScreenStyle, BarAnimation = BarAnimation::None);
    // To the second when the style is the first, otherwise to the first.
    void toggleBetweenStyle(ScreenStyle first, ScreenStyle second, BarAnimation);
    bool isTopBarVisible() const { return showsTopBar(m_style); }
    bool isStatusBarVisible() const { return showsStatusBar(m_style); }
    void requestStatusBarUpdateWithAnimation(BarAnimation);

    // These follow the bar's frame, whether it is shown or not.
    Rect visibleTopBarRect();
    Rect visibleRectWithoutTopBar();

    // Whether this is the topmost screen that the reader sees. The root controller sets it.
    bool hasMainFocus() const { return m_hasMainFocus.get(); }
    Signal<bool> hasMainFocusSignal() const { return m_hasMainFocus.signal(); }
    void setHasMainFocus(bool);

    // A banner takes the top bar's place until it is closed or the focus is lost. While one is up, these do nothing.
    void showFavoritingTutorial();
    void showTutorial(const QELTutorialStore&);
    void closeTutorial();
    const std::shared_ptr<QELTutorialView>& tutorialView() const { return m_tutorialView; }

protected:
    // Adds the top bar. Overrides call this first, and bring the bar to the front after adding their own views.
    void viewDidLoad() override;

    virtual void gainedMainFocus() {}
    // Overrides call this.
    virtual void lostMainFocus() { closeTutorial(); }
    // Where the pulsing spot of a tutorial goes.
    virtual View* viewForTouchIndicator() { return nullptr; }

private:
    void placeTopBar(bool visible, BarAnimation);

    std::shared_ptr<QELTopBarView> m_topBar;
    ScreenStyle m_style = ScreenStyle::Standard;
    Property<bool> m_hasMainFocus;

    std::shared_ptr<QELTutorialView> m_tutorialView;
    ScreenStyle m_styleBeforeTutorial = ScreenStyle::Standard;
    // Holds the touch indicator and the waits for a favourite while a banner is up.
    Lifetime m_tutorial;
};

using ScreenPtr = std::shared_ptr<QELViewController>;

class QELChildViewController : public ViewController {
public:
    // Both are null unless the parent is a full screen.
    QELViewController* parentQELViewController() const { return dynamic_cast<QELViewController*>(parent()); }
    std::shared_ptr<QELTopBarView> topBar() const;
};

// The grey screen of a menu item that has none of its own.
class QELDummyViewController final : public QELViewController {
protected:
    void viewDidLoad() override;
};

class QELLoadingSpinnerViewController final : public QELViewController {
protected:
    void viewDidLoad() override;
};

} // namespace lumora
