/*
 * Splits an address into path segments and query parameters and gives them to the first route
 * whose pattern fits. Routes are tried in the order they were added, and the chosen handler's
 * result is final: if it returns false, no later route is tried.
 */
#include "platform/net/url_route_table.h"

#include "platform/base/never_destroyed.h"

#include <QRegularExpression>
#include <QUrl>

#include <optional>

namespace lumora {

namespace {

struct Command {
    QStringList path;
    UrlRouteTable::Parameters query;
};

// Plus signs turn into spaces before the escapes are decoded, so an escaped plus survives:
// "a+b%2Bc" becomes "a b+c".
QString decoded(QString text) { return QUrl::fromPercentEncoding(text.replace('+', ' ').toUtf8()); }

// Not by QUrl, which refuses some of these addresses and decodes parts of others.
Command commandIn(const QString& url)
{
    static const QRegularExpression parts(R"(^(?:[A-Za-z][A-Za-z0-9+.-]*:)?(?://([^/?#]*))?([^?#]*)(?:\?([^#]*))?)");
    const QRegularExpressionMatch match = parts.match(url);
    Command command{match.captured(2).split('/', Qt::SkipEmptyParts), {}};
    if (const QString host = match.captured(1); !host.isEmpty() && !host.contains('.'))
        command.path.prepend(host);
    // Only the first "=" separates, so "a=b=c" sets "a" to "b=c". A repeated name keeps its last
    // value.
    for (const QString& item : match.captured(3).split('&', Qt::SkipEmptyParts))
        command.query[decoded(item.section('=', 0, 0))] = decoded(item.section('=', 1));
    return command;
}

std::optional<UrlRouteTable::Parameters> match(const QStringList& pattern, const Command& command)
{
    if (pattern.size() != command.path.size())
        return std::nullopt;
    UrlRouteTable::Parameters parameters = command.query;
    for (qsizetype index = 0; index < pattern.size(); ++index) {
        // The pattern "item/:id" takes "id" as "7" from "item/7", replacing a query parameter of
        // that name. Fixed segments are compared without decoding.
        if (pattern[index].startsWith(':'))
            parameters[pattern[index].mid(1)] = decoded(command.path[index]);
        else if (pattern[index] != command.path[index])
            return std::nullopt;
    }
    return parameters;
}

} // namespace

UrlRouteTable& UrlRouteTable::global() { return neverDestroyed<UrlRouteTable>(); }

void UrlRouteTable::addRoute(const QString& pattern, Handler handler)
{
    m_routes.emplace_back(pattern.split('/', Qt::SkipEmptyParts), std::move(handler));
}

bool UrlRouteTable::routeURL(const QString& url) const
{
    const Command command = commandIn(url);
    for (const auto& [pattern, handler] : m_routes) {
        if (const auto parameters = match(pattern, command))
            return handler(*parameters);
    }
    return false;
}

} // namespace lumora
