// The ordinary cover of the grid: the picture, with the issue's title and its info line centred below.
#pragma once

#include "screens/archive/cells/super_cell.h"

namespace lumora {

class QELLabelPrimaryBold;

class QELIssueGroupViewCell final : public QELIssueGroupViewSuperCell {
public:
    // The cell keeps the size that it is made with.
    explicit QELIssueGroupViewCell(Size size)
        : QELIssueGroupViewSuperCell(Rect::ofSize(size))
    {
    }

    const std::shared_ptr<QELLabelPrimaryBold>& titleLabel() const { return m_titleLabel; }

    void setupUsingIssueModel(const CoverModelPtr&) override;
    void prepareForReuse() override;

protected:
    void setup() override;

private:
    std::shared_ptr<QELLabelPrimaryBold> m_titleLabel;
};

} // namespace lumora
