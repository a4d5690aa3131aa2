/*
 * Feeds the model with randomly thinned and reordered copies of an issue. A subscription keeps the
 * untouched issue up to date, and each arrival as well as each tick of a repeating timer derives a
 * new copy from it and sets that as the model's value.
 */
#include "core/services/models/auto_shuffling_issue_model.h"

#include "core/foundation/collections.h"
#include "core/services/issue_service.h"

namespace lumora {

QELAutoShufflingIssueModel::QELAutoShufflingIssueModel(QString issueId, QString publicationId, double updateInterval)
    : QELIssueModel(std::move(issueId), std::move(publicationId))
    , m_updateInterval(updateInterval)
{
}

void QELAutoShufflingIssueModel::setup()
{
    QELIssueModel::setup();
    retryLoadNow();
}

void QELAutoShufflingIssueModel::retryLoadNow()
{
    follow(
        QELIssueService::instance().subscribeToIssueWithId(issueId(), publicationId()), [this](const IssuePtr& fresh) {
            // The exchange returns the previous issue, which is null only at the first arrival, so
            // later updates do not start the timer again.
            if (!std::exchange(m_originalIssue, fresh))
                m_timer.startRepeating(m_updateInterval, [this] { shuffleOriginalIssueAndSetIssue(); });
            shuffleOriginalIssueAndSetIssue();
        });
}

std::vector<SectionItemPtr> QELAutoShufflingIssueModel::arrayByShufflingItemsInArray(std::vector<SectionItemPtr> items)
{
    constexpr size_t kItemsPerChange = 5;
    // The limit is worked out anew as the list shrinks: 25 items lose 4, and the 21 left get 4
    // swaps. Fewer than 5 items stay as they are, so no index is drawn from an empty list.
    for (size_t removed = 0; removed < items.size() / kItemsPerChange; ++removed)
        items.erase(items.begin() + *randomIndex(items.size()));
    for (size_t swapped = 0; swapped < items.size() / kItemsPerChange; ++swapped)
        std::swap(items[*randomIndex(items.size())], items[*randomIndex(items.size())]);
    return items;
}

void QELAutoShufflingIssueModel::shuffleOriginalIssueAndSetIssue()
{
    std::vector<SectionPtr> sections;
    for (const SectionPtr& original : m_originalIssue->sections()) {
        // The section is copied before its items are replaced. The original stays whole, so
        // removed items can return at the next tick and losses do not add up.
        auto section = std::make_shared<QELSection>(*original);
        section->items = arrayByShufflingItemsInArray(original->items);
        sections.push_back(std::move(section));
    }
    auto shuffled = std::make_shared<QELIssue>(*m_originalIssue);
    shuffled->setSections(std::move(sections));
    issue.set(std::move(shuffled));
}

} // namespace lumora
