// Where web content was opened from, as pages are told.
#pragma once

#include <QMap>
#include <QString>

#include <memory>

namespace lumora {

struct QELIssueSummary;
class QELRefererInfo;
using RefererInfoPtr = std::shared_ptr<const QELRefererInfo>;

class QELRefererInfo {
public:
    explicit QELRefererInfo(QString kind)
        : referer(std::move(kind))
    {
    }
    virtual ~QELRefererInfo() = default;

    // Anything but an article.
    static RefererInfoPtr other();

    virtual QMap<QString, QString> toDictionary() const;

    const QString referer;
};

class QELArticleRefererInfo final : public QELRefererInfo {
public:
    QELArticleRefererInfo(QString article, const QELIssueSummary&);

    QMap<QString, QString> toDictionary() const override;

    const QString articleId;
    const QString issueId;
    const QString issueTitle;
    const QString issueDate;
};

} // namespace lumora
