// The token by which the publisher's push service knows this installation. It is never logged.
#pragma once

#include "platform/base/error.h"

namespace lumora {

// 32 random bytes, made at first use and kept in a file that only the user can read.
Result<QByteArray> deviceToken();
// Two lower-case hexadecimal digits for each of the first 32 bytes.
QString pushTokenText(const QByteArray& token);

// Reports the token to the "pushreg" endpoint, and logs how that went.
void registerForRemoteNotifications();

} // namespace lumora
