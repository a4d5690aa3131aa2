// The band across the top of a screen. Its upper 20 points lie under the status strip; the rest has three slots.
#pragma once

#include "platform/reactive/property.h"
#include "ui/navigation/top_bar_items.h"

namespace lumora {

class QELTopBarView final : public View {
public:
    static constexpr float kHeight = 65;

    explicit QELTopBarView(QString title);

    // The room between the side items.
    Property<Rect> maximumFrameForCustomView;

    // Null empties a slot. A custom item in the centre keeps its own frame.
    const TopBarItemPtr& leftItem() const { return m_items[Left]; }
    void setLeftItem(TopBarItemPtr item) { setItem(Left, std::move(item)); }
    const TopBarItemPtr& centerItem() const { return m_items[Center]; }
    void setCenterItem(TopBarItemPtr item) { setItem(Center, std::move(item)); }
    const TopBarItemPtr& rightItem() const { return m_items[Right]; }
    void setRightItem(TopBarItemPtr item) { setItem(Right, std::move(item)); }

    Color bottomLineTintColor() const { return m_coloredLine->backgroundColor(); }
    void setBottomLineTintColor(Color);

    const ViewPtr& topbarBackgroundView() const { return m_background; }
    const ViewPtr& topbarColoredLineView() const { return m_coloredLine; }
    const ViewPtr& dropShadow() const { return m_dropShadow; }

protected:
    void setup() override;

private:
    enum Slot { Left, Center, Right };

    void setItem(Slot, TopBarItemPtr);
    Rect frameInSlot(Slot, Size) const;
    void updateMaximumFrameForCustomView();

    const QString m_firstTitle;
    TopBarItemPtr m_items[3];
    ViewPtr m_background;
    ViewPtr m_coloredLine;
    ViewPtr m_dropShadow;
};

} // namespace lumora
