// Writes the catalogue as the JSON documents that the app reads.
#pragma once

#include "newsstand/paper/catalogue.h"

namespace lumora::newsstand {

inline const QString sitePath = QStringLiteral("/site/index.html");
inline const QString gamePath = QStringLiteral("/game/index.html");
inline const QString videoPath = QStringLiteral("/video/fjorden.avi");

class Documents final {
public:
    // `formatNames` are the formats that were asked for; none means all.
    Documents(const Catalogue& catalogue, QString baseUrl, QStringList formatNames = {});

    // Empty for an unknown id.
    QJsonObject publication(const QString& id) const;
    QJsonObject issue(const QString& id) const;
    QJsonObject article(const QString& id) const;

    // One of the newsstand's files, with ${base} and ${latest:<publication id>} filled in.
    QByteArray filledFile(const QString& name) const;

private:
    QJsonObject issueSummary(const IssueSummary& issue) const;
    QJsonObject articleSummary(const Article& article) const;
    QStringList formatsOf(const Article& article) const;
    QJsonObject formatBasics(const Article& article) const;
    QJsonObject cardPresentation(const Article& article) const;
    QJsonObject serverImage(const QString& identifier, QSize size) const;

    QJsonObject format(const Article& article, const QString& name) const;
    QJsonObject page(const Article& article, const QString& formatName, int index) const;
    QJsonObject picture(const Article& article, int pageIndex, int width) const;
    QJsonObject link(const Article& article) const;

    const Catalogue& m_catalogue;
    QString m_baseUrl;
    QStringList m_formatNames;
};

} // namespace lumora::newsstand
