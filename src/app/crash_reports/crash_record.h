// What a dying process leaves behind: the signal, the stack and where its libraries lay.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace lumora {

struct CrashRecord {
    struct Frame {
        quint64 address = 0;
        // The file that was mapped there, if any, and the offset into it.
        QByteArray module;
        quint64 offset = 0;
    };

    // Nothing for a record that was cut short before its stack.
    static std::optional<CrashRecord> parse(const QByteArray&);

    QByteArray appVersion;
    qint64 time = 0;
    int signal = 0;
    int signalCode = 0;
    quint64 faultAddress = 0;
    std::vector<Frame> frames;
};

// From now on a fatal signal writes a record to the path, and then ends the process as it would have. Call it once, on
// the main thread.
void recordCrashesIn(const QString& path, const QByteArray& appVersion);

} // namespace lumora
