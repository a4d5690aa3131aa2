#include "app/crash_reports/crash_record.h"

#include <QFile>
#include <QRegularExpression>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace lumora {

namespace {

constexpr int kFatalSignals[] = {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGSYS, SIGTRAP};
constexpr int kMaximumFrameCount = 128;
constexpr quint32 kFormat = 0x4c435231;

// A record is this, followed by the text of /proc/self/maps.
struct Header {
    quint32 format = kFormat;
    char appVersion[64] = {};
    qint64 time = 0;
    int signal = 0;
    int signalCode = 0;
    void* faultAddress = nullptr;
    int frameCount = 0;
    void* frames[kMaximumFrameCount] = {};
};

// The heap may be what broke, and any lock may be held. So all that the handler needs is laid out here beforehand, and
// it makes only calls that are safe in a signal handler.
struct {
    char path[PATH_MAX];
    Header header;
    struct sigaction previousActions[NSIG];
    std::atomic<pid_t> writingThread;
    // The main thread's own stack is of no use when that is what overflowed.
    char stack[1 << 16];
} prepared;

void appendMemoryMap(int record)
{
    const int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    char buffer[4096];
    for (ssize_t length; (length = read(maps, buffer, sizeof buffer)) > 0;)
        std::ignore = write(record, buffer, size_t(length));
    close(maps);
}

void writeRecord(const siginfo_t& info)
{
    Header& header = prepared.header;
    header.time = time(nullptr);
    header.signal = info.si_signo;
    header.signalCode = info.si_code;
    // Only a signal that the kernel raised has an address.
    header.faultAddress = info.si_code > 0 ? info.si_addr : nullptr;
    header.frameCount = backtrace(header.frames, kMaximumFrameCount);

    const int record = open(prepared.path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (record < 0)
        return;
    std::ignore = write(record, &header, sizeof header);
    appendMemoryMap(record);
    close(record);
}

void handleFatalSignal(int signal, siginfo_t* info, void*)
{
    if (pid_t writer = 0; prepared.writingThread.compare_exchange_strong(writer, gettid())) {
        writeRecord(*info);
    } else if (writer != gettid()) {
        // Another thread crashed first. It ends the process as soon as it has written its record.
        sleep(5);
    }
    sigaction(signal, &prepared.previousActions[signal], nullptr);
    raise(signal);
}

CrashRecord::Frame locate(quint64 address, const QString& memoryMap)
{
    static const QRegularExpression codeMapping(
        R"(^(\w+)-(\w+) ..x. (\w+) \S+ \d+ +(.+)$)", QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& mapping : codeMapping.globalMatch(memoryMap)) {
        const auto number = [&](int group) { return mapping.capturedView(group).toULongLong(nullptr, 16); };
        // Only the file's name: its folder may tell who the reader is.
        if (address >= number(1) && address < number(2))
            return {address, mapping.captured(4).section('/', -1).toUtf8(), address - number(1) + number(3)};
    }
    return {address};
}

} // namespace

std::optional<CrashRecord> CrashRecord::parse(const QByteArray& data)
{
    Header header;
    if (data.size() < qsizetype(sizeof header))
        return std::nullopt;
    std::memcpy(&header, data.constData(), sizeof header);
    if (header.format != kFormat || header.frameCount < 0 || header.frameCount > kMaximumFrameCount)
        return std::nullopt;

    CrashRecord record{
        .appVersion = QByteArray(header.appVersion, qstrnlen(header.appVersion, sizeof header.appVersion)),
        .time = header.time,
        .signal = header.signal,
        .signalCode = header.signalCode,
        .faultAddress = quintptr(header.faultAddress),
    };
    const QString memoryMap = QString::fromUtf8(data.mid(sizeof header));
    for (int i = 0; i < header.frameCount; ++i)
        record.frames.push_back(locate(quintptr(header.frames[i]), memoryMap));
    return record;
}

void recordCrashesIn(const QString& path, const QByteArray& appVersion)
{
    qstrncpy(prepared.path, QFile::encodeName(path).constData(), sizeof prepared.path);
    qstrncpy(prepared.header.appVersion, appVersion.constData(), sizeof prepared.header.appVersion);
    // The first call loads the unwinder, which allocates. Later ones do not.
    backtrace(prepared.header.frames, 1);

    // A sanitizer brings a stack of its own.
    if (stack_t current; sigaltstack(nullptr, &current) == 0 && current.ss_flags & SS_DISABLE) {
        const stack_t stack{.ss_sp = prepared.stack, .ss_flags = 0, .ss_size = sizeof prepared.stack};
        sigaltstack(&stack, nullptr);
    }
    struct sigaction action = {};
    action.sa_sigaction = handleFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (const int signal : kFatalSignals)
        sigaction(signal, &action, &prepared.previousActions[signal]);
}

} // namespace lumora
