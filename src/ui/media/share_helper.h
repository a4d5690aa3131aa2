// Sharing an article, a web page or a game: shows the share sheet, says how it went, and reports it to statistics.
#pragma once

#include "platform/ui/controls/share_activity.h"

#include <QDateTime>

namespace lumora {

class View;
struct QELArticleSummary;
struct QELSection;

struct QELShareDO {
    static QELShareDO shareDOWithURLString(const QString& url, const QString& shareTitle);
    // The section may be null.
    static QELShareDO shareDOWithURLString(
        const QString& url, const QString& shareTitle, const QELArticleSummary&, const QELSection*);

    QString shareURLString{};
    // Without one, the address is shared alone.
    QString shareTitle{};
    // Offered after printing. The reader is not told when one of these succeeds.
    std::vector<ShareActivityPtr> customActivities{};

    // For statistics.
    QString articleId{};
    QString sectionTitle{};
    QString issueId{};
    QString publicationId{};
    QDateTime issueLiveDate{};
};

struct QELShareHelper {
    // In a popover that points at the view on a tablet, and from the bottom of its window on a phone.
    static void displayShareModalWithShareObject(const QELShareDO&, const View& fromView);

    static bool activityIsAmongCustomActivities(const QString& activityType, const std::vector<ShareActivityPtr>&);
    // The subject line of a mail.
    static QString shareSignature();
};

} // namespace lumora
