// Downloads an issue of 100 articles and 1,000 assets from loopback, beside curl saving the same addresses.

#include "newsstand/newsstand.h"
#include "support/ratio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

using namespace lumora;

namespace {

// Runs the downloader and curl as separate processes against a local newsstand, and compares their
// times, then the downloader's peak memory for large and small assets. In both benchmarks a first,
// unmeasured download fills the newsstand's list of requests. From it come the addresses that curl
// fetches, or the assets that are replaced by larger ones. The downloader reports its own figures
// on standard output, and a failed process throws.
struct Measurement {
    double seconds = 0;
    double peakKilobytes = 0;
};

QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    // Waits without a time limit. A program that cannot start, crashes or returns an error code
    // throws, so a broken download is not taken for a fast one.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(program.toStdString() + " failed");
    return process.readAllStandardOutput();
}

Measurement downloadWithApp(const Newsstand& newsstand)
{
    // A new, empty folder for each download, removed on return, so nothing saved by an earlier one
    // can be reused.
    const QTemporaryDir home;
    const auto figures = run(QCoreApplication::applicationDirPath() + "/offline_downloader",
        {home.path(), newsstand.baseUrl(), sample::daily, newsstand.latestIssueId()})
                             .simplified()
                             .split(' ');
    // An output of "1.5 204800" becomes 1.5 seconds and 204,800 kB; a missing figure would read as
    // 0.
    return {figures.value(0).toDouble(), figures.value(1).toDouble()};
}

double downloadWithCurl(const QStringList& urls)
{
    const QTemporaryDir folder;
    // No shell is involved, so "*" reaches curl as it is and turns off proxies for all hosts.
    // --globoff keeps brackets in an address literal, and --fail makes an HTTP error count as a
    // failure.
    QStringList arguments = {"--parallel", "--no-progress-meter", "--fail", "--globoff", "--noproxy", "*"};
    for (qsizetype index = 0; index < urls.size(); ++index)
        arguments += {"--output", folder.filePath(QString::number(index)), urls[index]};

    QElapsedTimer timer;
    timer.start();
    run("curl", arguments);
    return timer.nsecsElapsed() / 1e9;
}

void wholeIssue(benchmark::State& state)
{
    Newsstand newsstand({.issueCount = 1, .articleCount = 100, .extraAssetCount = 1000});
    newsstand.start();

    // A first download finds the addresses, and has the newsstand draw its pictures.
    downloadWithApp(newsstand);
    QStringList urls;
    for (const NewsstandRequest& request : newsstand.requests()) {
        if (request.headers.contains("x-qel-info-command"))
            urls.append(newsstand.url(request.target));
    }

    double ours = 0;
    double curl = 0;
    for (auto _ : state) {
        const double seconds = downloadWithApp(newsstand).seconds;
        // Only the app's time is reported as the iteration's; curl's goes into the ratio alone,
        // which compares the two sums.
        state.SetIterationTime(seconds);
        ours += seconds;
        curl += downloadWithCurl(urls);
        newsstand.clearRequests();
    }
    state.counters["files"] = urls.size();
    state.counters["curl_ms"] = 1000 * curl / state.iterations();
    reportRatio(state, "Downloading 100 articles and 1,000 assets, against curl --parallel", ours / curl, atMost(2));
}

// The same issue, but with a few of its assets this large.
double peakMemoryWithAssetsOf(qsizetype size)
{
    constexpr int kSizedAssets = 8;
    Newsstand newsstand({.issueCount = 1, .articleCount = 3, .extraAssetCount = 100});
    newsstand.start();
    downloadWithApp(newsstand);

    const QByteArray body(size, 'x');
    // The new body is served under the path already requested, so the second download meets it at
    // the same address.
    for (const NewsstandRequest& request : newsstand.requests("^/assets/").mid(0, kSizedAssets))
        newsstand.serve(request.path, body, "application/octet-stream");
    return downloadWithApp(newsstand).peakKilobytes;
}

void memoryAgainstFileSize(benchmark::State& state)
{
    for (auto _ : state) {
        const double small = peakMemoryWithAssetsOf(8 << 20);
        const double large = peakMemoryWithAssetsOf(128 << 20);
        state.counters["peak_MB"] = large / 1024;
        reportRatio(state, "Peak memory with assets of 128 MB, against assets of 8 MB", large / small, atMost(1.2));
    }
}

} // namespace

BENCHMARK(wholeIssue)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(memoryAgainstFileSize)->Iterations(1)->Unit(benchmark::kMillisecond);
