// The cover of a PDF edition, with its title and page count. The bar under it is full once the file is on the device.
#pragma once

#include "screens/archive/cells/super_cell.h"

namespace lumora {

class QELIssueGroupViewPDFCell final : public QELIssueGroupViewSuperCell {
public:
    QELIssueGroupViewPDFCell();

    const std::shared_ptr<Label>& titleLabel() const { return m_titleLabel; }
    float progress() const;
    void setProgress(float);

    void setupUsingIssueSummary(const QELIssueSummary&);
    void prepareForReuse() override;

protected:
    void setup() override;

private:
    std::shared_ptr<Label> m_titleLabel;
};

} // namespace lumora
