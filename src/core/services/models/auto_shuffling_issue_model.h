// Follows an issue, and shows it with each section thinned and reordered at random, anew at every interval.
// It is for trying out how a screen copes with an issue that keeps changing.
#pragma once

#include "core/services/models/issue_model.h"
#include "platform/base/timer.h"

namespace lumora {

class QELAutoShufflingIssueModel final : public QELIssueModel {
public:
    QELAutoShufflingIssueModel(QString issueId, QString publicationId, double updateInterval);

    void retryLoadNow() override;

    // Takes out about one item in six, and then swaps one pair for every five that are left.
    static std::vector<SectionItemPtr> arrayByShufflingItemsInArray(std::vector<SectionItemPtr>);

private:
    void setup() override;
    void shuffleOriginalIssueAndSetIssue();

    const double m_updateInterval;
    IssuePtr m_originalIssue;
    Timer m_timer;
};

} // namespace lumora
