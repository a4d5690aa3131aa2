// What the settings screens are built from: a scrolling column of headings and white panels of rows.
#pragma once

#include "platform/ui/scrolling/scroll_view.h"

namespace lumora {

class Button;
class Label;
class Switch;

// A title, with an explanation under it and a control or a value at its right end.
class SettingsRow final : public View {
public:
    // Both the explanation and the accessory may be left out.
    SettingsRow(QString title, QString explanation, ViewPtr accessory);

    Size sizeThatFits(Size available) const override;
    void layoutSubviews() override;

protected:
    void setup() override;

private:
    float textWidth(float rowWidth) const;

    const QString m_title;
    const QString m_explanation;
    const ViewPtr m_accessory;
    std::shared_ptr<Label> m_text;
};

// Every part is as high as it asks to be at the column's width.
class SettingsPage : public ScrollView {
public:
    using ScrollView::ScrollView;

    // A switch in the app's colour, which reports each time that the reader flips it.
    static std::shared_ptr<Switch> makeSwitch(const QString& identifier, bool isOn, std::function<void(bool)> onFlip);

    void layoutSubviews() override;

protected:
    void setup() override;

    void addHeading(const QString&);
    // A row that is no SettingsRow has the height of its frame.
    void addPanel(const std::vector<ViewPtr>& rows);
    // It is stretched to the column's width.
    void addBlock(ViewPtr, float gapAbove);
    void removeAllParts();

    // A row that is a button, with its title in the app's colour.
    std::shared_ptr<Button> makeButtonRow(const QString& identifier, const QString& title, Task onTap);

private:
    struct Part {
        ViewPtr view;
        float gapAbove;
        float sideInset;
    };

    std::vector<Part> m_parts;
};

} // namespace lumora
