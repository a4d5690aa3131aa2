// The wide first cell of the archive on the tablet: the newest issue's cover beside the outline of its articles.
#pragma once

#include "screens/archive/cells/super_cell.h"

namespace lumora {

class QELIssueGroupArticleOutlineView;

class QELIssueGroupViewHeaderCell final : public QELIssueGroupViewSuperCell {
public:
    static constexpr Size kSize{950, 474};

    QELIssueGroupViewHeaderCell()
        : QELIssueGroupViewSuperCell(Rect::ofSize(kSize))
    {
    }

    SelectedArticleCallback selectedArticleCallback;
    Task refreshCallback;

    const std::shared_ptr<QELIssueGroupArticleOutlineView>& issueArticleOutline() const { return m_outline; }

    void setupUsingIssueModel(const CoverModelPtr&) override;
    void clearTableAndShowSpinner(bool showsSpinner);
    void setupTableUsingIssue(const IssuePtr&);
    void setupTableUsingError(const Error&);

protected:
    void setup() override;

private:
    void addOutline();

    std::shared_ptr<QELIssueGroupArticleOutlineView> m_outline;
};

} // namespace lumora
