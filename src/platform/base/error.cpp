/*
 * Builds chains of errors and turns them into one line of text. A cause is shared and constant, so
 * copies of an error can hold the same chain, and toString() follows it by calling itself on the
 * cause.
 */
#include "platform/base/error.h"

#include <ostream>

namespace lumora {

Error Error::causedBy(Error underlying) const
{
    // The copy leaves this error unchanged; a cause that it already had is replaced, not extended.
    Error error = *this;
    error.cause = std::make_shared<const Error>(std::move(underlying));
    return error;
}

QString Error::toString() const
{
    QString text = domain + ' ' + QString::number(code);
    if (!description.isEmpty())
        text += ": " + description;
    if (!failureReason.isEmpty() && failureReason != description)
        text += " (" + failureReason + ')';
    if (cause)
        text += ", caused by " + cause->toString();
    return text;
}

std::ostream& operator<<(std::ostream& out, const Error& error) { return out << error.toString().toStdString(); }

} // namespace lumora
