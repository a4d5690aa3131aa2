// Streams the log, a line for each message, to whoever connects: `nc 127.0.0.1 <port>`.
#pragma once

#include "platform/base/log.h"

namespace lumora {

struct NetworkLogSink {
    quint16 port = 0;
    // Disposing it closes the port.
    Disposable disposable;
};

// Listens on the setting "networkLogPort" (0 picks a free one), on loopback only. With "networkLogIsPublic" set it
// listens on every interface and is advertised by DNS-SD under the name, as "_lumora-log._tcp".
Result<NetworkLogSink> addNetworkLogSink(LogLevel mostVerbose, LogFormatter, const QString& serviceName);

} // namespace lumora
