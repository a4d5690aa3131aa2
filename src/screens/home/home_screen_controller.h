// The start page: lays out, in rows, the views that the publisher's description names, and opens what is tapped.
#pragma once

#include "platform/base/timer.h"
#include "screens/home/views/home_screen_view.h"
#include "ui/navigation/view_controller.h"

namespace lumora {

class QELLoadFailAndContentView;
class ScrollView;

class QELHomeScreenController final : public QELViewController {
public:
    const HomeScreensPtr& homeScreens() const { return m_homeScreens; }
    // Only the first description makes views. A later one shows when the screen is next made.
    void setHomeScreens(HomeScreensPtr);

    // In the order of the description.
    const std::vector<HomeScreenViewPtr>& views() const { return m_views; }
    const std::shared_ptr<ScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<QELLoadFailAndContentView>& loadFailAndContentView() const { return m_container; }

    int appearance() const { return m_appearance; }
    void setAppearance(int);
    static Color backgroundColorForControllerAppearance(int) { return Color::gray(0.93f); }
    static int viewAppearanceForControllerAppearance(int appearance) { return appearance == 1 ? 0 : 1; }

    // All of these open nothing when an id that they need is missing.
    void action(const QELHomeScreenView::OptionalAction&);
    void userWantsToShowMoreFromView(QELHomeScreenView&);
    // The article if one is named, or else the issue's table of contents.
    void userWantsToSeePublicationId(const QString& publicationId, const QString& issueId, const QString& articleId);
    // Does nothing: a view with a title that leads somewhere sends an action.
    void userPressedTitleButtonInView(QELHomeScreenView&) {}

    void viewWillAppear(bool animated) override;

protected:
    void setup() override;
    void viewDidLoad() override;
    void gainedMainFocus() override;
    void lostMainFocus() override;
    View* viewForTouchIndicator() override;

private:
    void fetchConfig();
    void hideLoadingView();
    void scheduleTutorial();
    void ensureViewsAreCreated();
    void createViews(const std::vector<HomeScreenViewObjectPtr>&);
    void connect(QELHomeScreenView&);
    void addHorizontalSeparatorAtYPos(float y);
    ViewPtr addVerticalSeparatorAtXPos(float x, float y, float height);
    void setContentHeight(float);
    void updateViewsForAppearance();

    int m_appearance = 0;
    HomeScreensPtr m_homeScreens;
    std::vector<HomeScreenViewPtr> m_views;
    bool m_hasCreatedViews = false;
    std::shared_ptr<ScrollView> m_scrollView;
    std::shared_ptr<QELLoadFailAndContentView> m_container;
    Timer m_tutorialTimer;
    bool m_hasScheduledTutorial = false;
};

} // namespace lumora
