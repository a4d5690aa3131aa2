/*
 * Turns the record of a crashed run into a packed protobuf report on disk, and posts the reports
 * that wait there. At launch the old record is read, deleted, parsed and filed together with the
 * earlier log, and only then is recording started again on the same path. Sending goes to the
 * background queue. A report file stays in the folder until an answer reports success or newer
 * reports push it out, so a failed send is tried again at a later launch.
 */
#include "app/crash_reports/crash_reporter.h"

#include "app/crash_reports/crash_record.h"
#include "core/foundation/application_helper.h"
#include "crash_report.pb-c.h"
#include "platform/base/device.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/log.h"
#include "platform/base/queue.h"
#include "platform/base/settings.h"
#include "platform/net/http_client.h"

#include <QDir>
#include <QUuid>

namespace lumora {

namespace {

constexpr qsizetype kMaximumWaitingReports = 5;

// The generated structures only read their texts, but do not say so.
char* borrow(const QByteArray& text) { return const_cast<char*>(text.constData()); }

// The result points into the frame's own bytes, so the frame must outlive it.
Lumora__StackFrame encode(const CrashRecord::Frame& frame)
{
    Lumora__StackFrame encoded = LUMORA__STACK_FRAME__INIT;
    encoded.address = frame.address;
    // Without a module an offset means nothing. has_offset then stays false, and the packed frame
    // carries the address alone.
    if (!frame.module.isEmpty()) {
        encoded.module = borrow(frame.module);
        encoded.has_offset = true;
        encoded.offset = frame.offset;
    }
    return encoded;
}

QByteArray encode(const CrashRecord& crash, const QByteArray& log)
{
    // These are named variables because the report only borrows their bytes. They must live until
    // the packing below is done.
    const QByteArray identifier = Settings::text("crashReportIdentifier").toUtf8();
    const QByteArray installation = HXApplicationHelper::uniqueIdentifier().toUtf8();
    const QByteArray model = Device::model().toUtf8();

    std::vector<Lumora__StackFrame> frames;
    std::vector<Lumora__StackFrame*> framePointers;
    // framePointers keeps the addresses of these elements. Without the reserve, a growing vector
    // would move them and leave the earlier pointers dangling.
    frames.reserve(crash.frames.size());
    for (const CrashRecord::Frame& frame : crash.frames)
        framePointers.push_back(&frames.emplace_back(encode(frame)));

    Lumora__CrashReport report = LUMORA__CRASH_REPORT__INIT;
    report.app_identifier = borrow(identifier);
    report.app_version = borrow(crash.appVersion);
    report.installation = borrow(installation);
    report.device_model = borrow(model);
    report.time = crash.time;
    report.signal = crash.signal;
    report.signal_code = crash.signalCode;
    report.fault_address = crash.faultAddress;
    report.n_frames = framePointers.size();
    report.frames = framePointers.data();
    // A null text leaves the field out of the packed message.
    report.log = log.isEmpty() ? nullptr : borrow(log);

    // The size is computed first and packing fills exactly that many bytes, so the buffer need not
    // be cleared.
    QByteArray data(qsizetype(lumora__crash_report__get_packed_size(&report)), Qt::Uninitialized);
    lumora__crash_report__pack(&report, reinterpret_cast<uint8_t*>(data.data()));
    return data;
}

// The log is added now, since the next launch will have replaced it.
void fileReport(const QByteArray& record, const QDir& folder, const QString& log)
{
    const auto crash = CrashRecord::parse(record);
    if (!crash)
        return LOG_WARNING("The last run crashed, and its record cannot be read");
    LOG_INFO("The last run ended with signal %i", crash->signal);
    // A time of 1700000000 gives "1700000000-", 32 hex digits and ".report". The random part keeps
    // two reports with the same time apart.
    const QString name = formatText("%@-%@.report", crash->time, QUuid::createUuid().toString(QUuid::Id128));
    // A protobuf-c text ends at its first zero byte, so one inside the log would cut off the rest.
    // Each becomes a space.
    if (const auto saved = replaceFile(folder.filePath(name), encode(*crash, log.toUtf8().replace('\0', ' '))); !saved)
        LOG_WARNING("Could not save the crash report: %@", saved.error());
}

void send(const QString& path, const QString& address)
{
    const auto report = readFile(path);
    if (!report)
        return;
    const UrlRequest request{
        .url = address, .method = "POST", .headers = {{"Content-Type", "application/x-protobuf"}}, .body = *report};
    sendHttpRequest(request, {[path](const Result<UrlAnswer>& answer) {
        if (!answer || !answer->response.isSuccess())
            return LOG_INFO(
                "Could not send a crash report: %@", answer ? statusError(answer->response) : answer.error());
        QFile::remove(path);
        LOG_INFO("Sent a crash report");
    }});
}

void sendWaitingReports(const QDir& folder)
{
    const QString address = Settings::text("crashReportAddress");
    // The names begin with the crash time, so reversed name order puts the newest first while the
    // times have equally many digits.
    const QFileInfoList newestFirst = folder.entryInfoList({"*.report"}, QDir::Files, QDir::Name | QDir::Reversed);
    for (qsizetype i = 0; i < newestFirst.size(); ++i) {
        // Of seven reports, those at 0 to 4 are sent and those at 5 and 6 deleted. The limit also
        // holds without an address, so the folder cannot grow from launch to launch.
        if (i >= kMaximumWaitingReports)
            QFile::remove(newestFirst[i].filePath());
        else if (!address.isEmpty())
            send(newestFirst[i].filePath(), address);
    }
}

} // namespace

void startCrashReporter(const std::function<QString()>& applicationLog)
{
    const QString folder = libraryFolder() + "/CrashReports";
    if (const auto made = makeFolder(folder); !made)
        return LOG_WARNING("Crashes cannot be recorded: %@", made.error());

    // Not in the background: an app that crashes at every launch would overwrite the record before it was read.
    const QString recordPath = folder + "/last-crash";
    if (const auto record = readFile(recordPath)) {
        // Removed before it is parsed, so that an unreadable record is not met again at the next
        // launch.
        QFile::remove(recordPath);
        fileReport(*record, folder, applicationLog());
    }
    recordCrashesIn(recordPath, HXApplicationHelper::appVersionFull().toUtf8());
    backgroundQueue().async([folder] { sendWaitingReports(folder); });
}

} // namespace lumora
