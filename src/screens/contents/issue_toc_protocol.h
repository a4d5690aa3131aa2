// What every kind of table of contents answers. QELTOCHelper makes them, and nothing else names a kind.
#pragma once

#include "ui/navigation/view_controller.h"

namespace lumora {

class QELIssueTOCProtocol : public QELViewController {
public:
    // Slides the reader in at the article, `delay` seconds after the contents have loaded. A newer call replaces one
    // that is still waiting. The kinds that show a single issue open their own, whatever `issueId` says.
    virtual void openIssueWithId(const QString& issueId, const QString& articleId, double delay) = 0;

    // The ready signal of a zoom push: rising values, the first at once and 1 when there is enough to show.
    // It never fails; while the load does, it just does not complete.
    virtual Signal<float> loadProgressSignal() = 0;
};

using IssueTOCPtr = std::shared_ptr<QELIssueTOCProtocol>;

} // namespace lumora
