// Counts the files of an offline run, both in the item that views observe and in the run's row.
#pragma once

#include "core/storage/offline_item.h"

namespace lumora {

struct IssueKey;

class RunProgress final {
public:
    explicit RunProgress(const IssueKey&);

    void reset() const;
    void increaseTotalCountBy(int amount) const;
    // The count never passes the total, which leaves out the issue's own pictures.
    void increaseCompletedCount() const;
    void complete() const;

private:
    OfflineItemPtr m_item;
};

} // namespace lumora
