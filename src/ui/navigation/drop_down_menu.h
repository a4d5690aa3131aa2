// A screen's section menu. Its title sits in the top bar, and a tap on it drops the list down from behind the bar.
//
// The owner adds it as a child, gives its view its own bounds, and keeps its top bar in front.
#pragma once

#include "ui/navigation/view_controller.h"

namespace lumora {

class Button;
class QELDuoLabel;
class ScrollView;

struct QELDropDownMenuDO {
    QString title;
    Color highlightColor;
};

enum class SelectionCause { Code = 0, User = 1 };

class QELDropDownMenu final : public QELChildViewController {
public:
    // Called at every selection, before the title rolls, so it may still set the roll's direction.
    std::function<void(int index, SelectionCause)> itemSelectedBlock;

    const std::vector<QELDropDownMenuDO>& menuItems() const { return m_menuItems; }
    // Unless another is given, the selection keeps its index if that still exists.
    void setMenuItems(std::vector<QELDropDownMenuDO>, std::optional<int> selectedIndex = {});
    int currentlySelectedIndex() const { return m_selectedIndex; }
    // An index that names no item is ignored.
    void selectButtonAtIndex(int index, SelectionCause);

    // A request that comes while the list moves is dropped.
    void showDropDownAndOverlay();
    void hideDropDownAndOverlay();
    void toggleDropDown();
    bool isOpen() const;

    // Null while there are no items.
    const std::shared_ptr<QELDuoLabel>& duoLabel() const { return m_duoLabel; }

protected:
    void viewDidLoad() override;
    void didMoveToParent(ViewController*) override;

private:
    struct Row {
        std::shared_ptr<Button> button;
        ViewPtr divider;
    };

    void setupViewForTopBar();
    void setupTitle();
    void updateButtons();
    Row makeRow(int index);
    void setSizeAndPositionOfDropdownView();
    void drawOpening(float progress);
    void drawClosing(float progress);
    void placePanel(float openness);
    void turnTriangle(float progress, float fromAngle);
    float topBarHeight() const;

    std::vector<QELDropDownMenuDO> m_menuItems;
    int m_selectedIndex = 0;
    bool m_inAnimation = false;

    ViewPtr m_viewForTopBar;
    std::shared_ptr<QELDuoLabel> m_duoLabel;
    ViewPtr m_triangleIndicator;
    ViewPtr m_overlay;
    ViewPtr m_panel;
    std::shared_ptr<ScrollView> m_list;
    ViewPtr m_selectionBar;
    std::vector<Row> m_rows;
};

} // namespace lumora
