// One row of the side menu.
#pragma once

#include "platform/ui/scrolling/table_view_cell.h"

namespace lumora {

struct QELMenuItem;

// Where in its group a row stands, which decides its rules.
enum class QELMainMenuCellType { Top = 0, Middle = 1, Bottom = 2, Single = 3 };

class QELMainMenuCell final : public TableViewCell {
public:
    // A cell is reused only for rows of its own type.
    static QString reuseIdentifierFor(const QString& identifier, QELMainMenuCellType);

    QELMainMenuCell(const QString& identifier, QELMainMenuCellType);

    void configureForMenuItem(const QELMenuItem&);
    // The rows of an "editorial" group are set larger and darker.
    void adjustCellAccordingToGroupType(const QString&);
    const std::shared_ptr<Label>& titleLabel() const { return m_titleLabel; }

    void setSelected(bool selected, bool animated = false) override;
    void setHighlighted(bool highlighted, bool animated = false) override;
    void layoutSubviews() override;

protected:
    void setup() override;

private:
    void updateAssetsAndColors();

    const QELMainMenuCellType m_type;
    QString m_groupType;
    std::shared_ptr<ImageView> m_backgroundImage;
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<ImageView> m_arrowImageView;
};

} // namespace lumora
