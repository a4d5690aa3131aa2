// Pages through a list of card grids, one above the other. Pulling past an end of the grid unfolds a divider with the
// neighbour behind it, and letting go once it is fully open moves on to that neighbour.
//
// It holds the grid that is shown and at most one neighbour. scroll_view_fold.cpp has the pulling, and
// scroll_view_fold_switches.cpp the animations that change the active grid.
#pragma once

#include "screens/contents/cards/issue_card_controller.h"

namespace lumora {

class QELScrollViewFold;
class QELScrollViewFoldBetweenSections;
class QELScrollViewFoldBottomBar;

class QELScrollViewFoldDataSource {
public:
    virtual ~QELScrollViewFoldDataSource() = default;

    virtual int numberOfControllers(QELScrollViewFold&) = 0;
    // A new one at every call.
    virtual CardControllerPtr controllerForIndex(QELScrollViewFold&, int index) = 0;
    virtual QString titleForIndex(QELScrollViewFold&, int index) = 0;
    virtual Color colorForIndex(QELScrollViewFold&, int index) = 0;
    virtual void changedActiveController(QELScrollViewFold&, QELIssueArticleCPController&) = 0;
};

class QELScrollViewFoldDelegate {
public:
    virtual ~QELScrollViewFoldDelegate() = default;

    // On every frame of a switch that a pull has started; never for a switch by index.
    virtual void switchingFromIndex(QELScrollViewFold&, int from, int to, float progress) = 0;
};

class QELScrollViewFold final : public View, public QELArticleCPGroupViewScrollDelegate {
public:
    explicit QELScrollViewFold(const Rect& frame);

    void setDataSource(std::weak_ptr<QELScrollViewFoldDataSource>);
    void setAnimationDelegate(std::weak_ptr<QELScrollViewFoldDelegate> delegate) { m_delegate = std::move(delegate); }
    // The height that the screen's top bar covers.
    void setTopInset(float);

    // Both are empty until the first switch has brought a controller in.
    const Property<CardControllerPtr>& activeController() const { return m_activeController; }
    std::optional<int> indexOfActiveView() const { return m_activeIndex; }
    // The index that a running switch is heading for, or else the active one.
    std::optional<int> indexOfDestination() const { return m_switch ? m_switch->destination : m_activeIndex; }
    bool isAnimating() const { return m_switch.has_value(); }
    const QELScrollViewFoldBetweenSections& foldDivider() const { return *m_divider; }

    // Shows the first controller, unless one is shown or on its way.
    void dataIsAvailable();
    // Moves to the last controller when the active index is no longer in the list.
    void reloadData();
    // Takes over from a switch that is running. Even without animation, the controller comes with the next frame.
    // An index outside the list is ignored.
    void scrollToControllerAtIndex(int index, bool animated);

    // For a list whose order changes: call the first just before, and the second with the active controller's new
    // place. When it has none, the nearest controller takes over.
    void finishSwitch();
    void activeControllerMovedTo(std::optional<int> index);

    void articleCPGroupViewDidScroll(QELArticleCPGroupView&) override;
    void articleCPGroupViewWillEndDragging(QELArticleCPGroupView&, Point velocity, Point& target) override;

protected:
    void setup() override;

private:
    using Bar = QELScrollViewFoldBottomBar;
    enum class Edge { Top, Bottom };
    struct Switch {
        int destination;
        // Until its grid is in view. A switch that the reader's pull has started always comes to its end.
        bool canBeDropped = false;
        std::function<void(float progress)> draw;
        Task onEnd;
        Lifetime frames{};
    };

    int count();
    bool doesControllerForIndexExist(int index) { return index >= 0 && index < count(); }
    CardControllerPtr loadAndPrepareControllerForIndex(int index);
    void makeActive(CardControllerPtr, int index);
    void requestNeighbour(Edge);
    void dropNeighbour();

    ScrollView& active() const { return m_activeController.get()->scrollView(); }
    bool followsScrollingOf(const QELArticleCPGroupView&) const;
    float overflowAt(Edge);
    // Where a height within the active content lies in this view.
    float yOfContent(float y) const;
    void pullAtTop(float overflow);
    void pullAtBottom(float overflow);
    void unfoldDivider(Edge, float overflow);
    void closeDivider();
    void addBar(const std::shared_ptr<Bar>&, ScrollView& grid, int index);
    void adjustPositionOfBars();

    void runSwitch(Switch, double duration);
    void switchToIndex(int index, bool animated);
    void switchToNeighbour(Edge);
    void drawSwitchToNext(float progress, Point startOffset);
    void drawSwitchToPrevious(float progress, Point startOffset);
    void swapActiveAndInactiveViews();
    void reportSwitch(float progress);

    std::weak_ptr<QELScrollViewFoldDataSource> m_dataSource;
    std::weak_ptr<QELScrollViewFoldDelegate> m_delegate;
    float m_topInset = 0;
    // Also how far the reader must pull.
    const float m_dividerHeight;

    Property<CardControllerPtr> m_activeController;
    std::optional<int> m_activeIndex;
    CardControllerPtr m_neighbour;
    std::optional<int> m_neighbourIndex;
    std::optional<Switch> m_switch;

    std::shared_ptr<QELScrollViewFoldBetweenSections> m_divider;
    // The footers of the active grid and of the neighbour. They trade places with their grids.
    std::shared_ptr<Bar> m_activeBar;
    std::shared_ptr<Bar> m_inactiveBar;
};

} // namespace lumora
