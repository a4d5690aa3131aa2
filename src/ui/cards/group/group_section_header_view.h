// A section's title over a thin line in the section's colour.
#pragma once

#include "platform/ui/controls/label.h"

namespace lumora {

class QELArticleCPGroupSectionHeaderView final : public View {
public:
    using View::View;

    const std::shared_ptr<Label>& textLabel() const { return m_textLabel; }
    Color borderColor() const { return m_borderView->backgroundColor(); }
    void setBorderColor(Color color) { m_borderView->setBackgroundColor(color); }

    // Colours the title's label only.
    void setBackgroundColor(Color) override;

protected:
    void setup() override;

private:
    std::shared_ptr<Label> m_textLabel;
    ViewPtr m_borderView;
};

} // namespace lumora
