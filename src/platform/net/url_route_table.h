// Matches addresses against path patterns with named parameters, such as "open/article/:articleId".
//
// The scheme does not count. A host without a full stop is the first component of the path.
#pragma once

#include <QMap>
#include <QStringList>

#include <functional>
#include <vector>

namespace lumora {

class UrlRouteTable final {
public:
    // The named components and the items of the query, each decoded once, with plus signs read as blanks.
    using Parameters = QMap<QString, QString>;
    // Answers whether it has handled the address.
    using Handler = std::function<bool(const Parameters&)>;

    static UrlRouteTable& global();

    void addRoute(const QString& pattern, Handler);
    // The answer of the first handler whose pattern matches; false when none does.
    bool routeURL(const QString& url) const;

private:
    std::vector<std::pair<QStringList, Handler>> m_routes;
};

} // namespace lumora
