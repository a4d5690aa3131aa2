// How failure travels: an Error that can be shown to the reader, alone or inside a Result.
#pragma once

#include <QJsonObject>
#include <QString>

#include <tl/expected.hpp>

#include <iosfwd>
#include <memory>

namespace lumora {

struct Error {
    QString domain;
    int code = 0;
    // What went wrong and why.
    QString description;
    QString failureReason;
    QString recoverySuggestion;
    std::shared_ptr<const Error> cause;
    QJsonObject userInfo;

    bool is(const QString& otherDomain, int otherCode) const { return domain == otherDomain && code == otherCode; }
    Error causedBy(Error underlying) const;
    // One line for the log, causes included.
    QString toString() const;
};

template<typename T = void>
using Result = tl::expected<T, Error>;

// Converts to any failed Result: `return failure(error);`
inline tl::unexpected<Error> failure(Error error) { return tl::unexpected<Error>(std::move(error)); }

std::ostream& operator<<(std::ostream&, const Error&);

} // namespace lumora
