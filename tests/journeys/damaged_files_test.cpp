// The real program on a home folder whose stored files have been cut short or overwritten with noise, one kind at a
// time: it must start, keep running and end cleanly, and what it fetched can be fetched again.
#include "journeys/harness/journey.h"
#include "journeys/harness/stored_state.h"

#include "newsstand/formats/zip.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <random>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace lumora {
namespace {

constexpr int kCompleted = 4;

enum class Damage { CutShort, Noise };
enum class Afterwards {
    Fetched, // Each damaged file is whole again, or gone, once the issue has been downloaded anew.
    Endured, // Nothing replaces it, but the program runs all the same.
};

struct StoredKind {
    const char* name;
    const char* pattern; // Matched against the path below the home folder.
    Afterwards afterwards;
};

const StoredKind kKinds[] = {
    {"Configuration", "/offline/config/config_[^/]*$", Afterwards::Fetched},
    {"ConfigurationMeta", "/offline/config/config_[^/]*\\.meta$", Afterwards::Endured},
    {"BundleFiles", "/offline/config/resources/(integration|paywall)/", Afterwards::Endured},
    {"BundleMapping", "/offline/config/resources/[^/]*/mapping\\.json$", Afterwards::Endured},
    {"BundleMeta", "/offline/config/[^/]*\\.zip\\.meta$", Afterwards::Endured},
    // An archive stays only when the program ended between storing and unzipping it; the next launch unzips it.
    {"BundleArchive", "/offline/config/[^/]*\\.zip$", Afterwards::Fetched},
    {"HomeScreens", "/offline/homescreens/homescreens\\.json$", Afterwards::Endured},
    {"Publications", "/publications/[^/]*/publication\\.json$", Afterwards::Endured},
    {"Issue", "/issues/[^/]*/issue\\.json$", Afterwards::Fetched},
    {"Articles", "/issues/[^/]*/articles/[^/]*\\.json$", Afterwards::Fetched},
    {"DocumentMeta", "\\.json\\.meta$", Afterwards::Endured},
    {"Assets", "/issues/[^/]*/assets/[0-9a-f]{32}$", Afterwards::Endured},
    {"Pictures", "/images/[^/]*/[^/]*_[0-9]+_[0-9]+$", Afterwards::Endured},
    {"OfflineDatabase", "/offlineDB\\.sqlite3(-wal|-shm)?$", Afterwards::Endured},
    {"FavoritesDatabase", "/favoritesDB\\.sqlite3(-wal|-shm)?$", Afterwards::Endured},
    {"UserDefaults", "/Preferences/", Afterwards::Endured},
    {"Log", "/Logs/", Afterwards::Endured},
};

QMap<QString, int> offlineStatuses() { return lumora::offlineStatuses(sample::daily); }

class DamagedFiles : public Journey, public testing::WithParamInterface<std::tuple<StoredKind, Damage>> {
protected:
    DamagedFiles()
        : Journey(DeviceKind::Tablet, {.issueCount = 2, .articleCount = 4})
    {
    }

    QString issueId() const { return newsstand.latestIssueId(sample::daily); }

    void download() const { pushCommandToProgram("add-issue:" + sample::daily + "|" + issueId()); }

    // Until this program has ended a run and the issue is available: an issue downloaded before is so from the start.
    // Fails with what the program logged, and with all it printed if it ended meanwhile.
    testing::AssertionResult waitForDownload(AppProcess& program)
    {
        bool isDone = false;
        std::ignore = waitUntil(
            [&] {
                isDone
                    = program.log().contains("Transfer summary:") && offlineStatuses().value(issueId()) == kCompleted;
                return isDone || !program.isRunning();
            },
            150);
        if (isDone)
            return testing::AssertionSuccess();
        auto failure = testing::AssertionFailure() << "The issue was not downloaded.\n" << qPrintable(program.log());
        if (!program.isRunning()) {
            const ProcessResult ended = program.waitForExit();
            failure << "\nThe program ended with " << ended.exitCode << ":\n" << qPrintable(ended.console);
        }
        return failure;
    }

    // Every file of the kind, by its path, as it was before the damage.
    QMap<QString, QByteArray> damage(const StoredKind& kind, Damage damage)
    {
        const QRegularExpression pattern(kind.pattern);
        std::mt19937 random(7);
        QMap<QString, QByteArray> originals;
        QDirIterator walk(homeFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString path = walk.next();
            if (!pattern.match(path.mid(homeFolder().size())).hasMatch())
                continue;
            const QByteArray original = readFile(path).value_or("");
            originals[path] = original;
            QByteArray damaged = original.left(original.size() / 2);
            if (damage == Damage::Noise) {
                damaged.resize(std::max<qsizetype>(original.size(), 64));
                for (char& byte : damaged)
                    byte = char(random());
            }
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(damaged) == damaged.size())
                << qPrintable(path);
        }
        return originals;
    }
};

TEST_P(DamagedFiles, TheProgramRunsAndFetchesWhatItCan)
{
    const auto& [kind, damage] = GetParam();
    {
        const auto program = startProgram();
        ASSERT_TRUE(program->waitForFirstScreen());
        download();
        ASSERT_TRUE(waitForDownload(*program));
        ASSERT_EQ(program->quit().exitCode, 0);
    }
    if (QString(kind.name) == "BundleArchive") {
        for (const QString& bundle : {"integration", "paywall", "fonts"})
            ASSERT_TRUE(replaceFile(libraryFolder() + "/QELDocuments/offline/config/" + bundle + ".zip",
                newsstand::writeZip({{"index.html", "<p>An archive left behind</p>"}})));
    }
    const auto originals = this->damage(kind, damage);
    ASSERT_FALSE(originals.isEmpty()) << "Nothing of the kind was stored";

    const auto program = startProgram();
    EXPECT_TRUE(program->waitForFirstScreen());
    download();
    // A damaged offline database is left as it is, and downloads fail while it is there.
    if (QString(kind.name) != "OfflineDatabase")
        EXPECT_TRUE(waitForDownload(*program));
    const ProcessResult result = program->quit();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_FALSE(result.console.contains("Assertion")) << qPrintable(result.console);

    // A bundle that could not be unzipped leaves the one before in place.
    if (QString(kind.name) != "BundleFiles")
        EXPECT_TRUE(
            QFileInfo::exists(libraryFolder() + "/QELDocuments/offline/config/resources/integration/index.html"));
    if (kind.afterwards == Afterwards::Fetched) {
        for (auto file = originals.cbegin(); file != originals.cend(); ++file) {
            const auto now = readFile(file.key());
            EXPECT_TRUE(!now || *now == file.value()) << qPrintable(file.key()) << " is still damaged";
        }
    }
    // And once more, on whatever the first launch left.
    const auto again = startProgram();
    EXPECT_TRUE(again->waitForFirstScreen());
    EXPECT_EQ(again->quit().exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(, DamagedFiles,
    testing::Combine(testing::ValuesIn(kKinds), testing::Values(Damage::CutShort, Damage::Noise)),
    [](const auto& test) {
        return std::string(std::get<0>(test.param).name)
            + (std::get<1>(test.param) == Damage::CutShort ? "CutShort" : "Noise");
    });

// The Library folder, where everything but the web pages' files is kept, on a file system of its own that fills up.
class FullDisk : public Journey {
protected:
    FullDisk()
        : Journey(DeviceKind::Tablet, {.issueCount = 2, .extraAssetCount = 60})
    {
    }

    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "Only root may mount the small file system that this needs";
        // In a mount namespace of this thread's own, which the program inherits, so that a crash leaves no mount.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || mount("tmpfs", qPrintable(libraryFolder()), "tmpfs", 0, "size=3m") != 0)
            GTEST_SKIP() << "Could not mount a small file system: " << strerror(errno);
        m_mounted = true;
    }

    void TearDown() override
    {
        if (m_mounted)
            umount2(qPrintable(libraryFolder()), MNT_DETACH);
    }

    void resize(const char* size)
    {
        ASSERT_EQ(mount("tmpfs", qPrintable(libraryFolder()), "tmpfs", MS_REMOUNT, size), 0) << strerror(errno);
    }

    static void addIssue(const QString& issueId) { pushCommandToProgram("add-issue:" + sample::daily + "|" + issueId); }

    bool m_mounted = false;
};

TEST_F(FullDisk, ADownloadThatFillsTheDiskFailsAndFinishesOnceThereIsRoom)
{
    const QString issueId = newsstand.latestIssueId(sample::daily);
    {
        const auto program = startProgram();
        ASSERT_TRUE(program->waitForFirstScreen());
        addIssue(issueId);
        // It must come to rest, without fetching the same files again and again, nor count the issue as complete.
        const QString downloads = "^/(api/v1/(issues|articles)|assets|pictures)/";
        qsizetype seen = -1;
        auto lastChange = std::chrono::steady_clock::now();
        EXPECT_TRUE(waitUntil(
            [&] {
                const auto requests = newsstand.requests(downloads);
                const bool isAnswered = std::ranges::none_of(requests, [](const auto& r) { return r.status == 0; });
                if (!isAnswered || requests.size() != seen) {
                    seen = requests.size();
                    lastChange = std::chrono::steady_clock::now();
                }
                return !program->isRunning() || std::chrono::steady_clock::now() - lastChange > std::chrono::seconds(3);
            },
            90))
            << newsstand.requestCount(downloads) << " downloads were asked for";
        QMap<QString, int> askedFor;
        for (const NewsstandRequest& request : newsstand.requests(downloads))
            askedFor[request.target] += 1;
        // Three attempts, and one more after the step is tried again.
        const auto most = std::ranges::max_element(askedFor);
        EXPECT_LE(most == askedFor.end() ? 0 : *most, 4)
            << qPrintable(askedFor.key(most == askedFor.end() ? 0 : *most));
        EXPECT_NE(offlineStatuses().value(issueId), kCompleted);
        EXPECT_TRUE(program->isRunning());
        const ProcessResult result = program->quit();
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_FALSE(result.console.contains("Assertion")) << qPrintable(result.console);
    }
    expectDatabasesWhole("on the full disk");

    resize("size=300m");
    const auto program = startProgram();
    ASSERT_TRUE(program->waitForFirstScreen());
    // What the full disk let it put on record is taken up by itself. Where not even the issue's row was, the reader
    // adds it again.
    if (!offlineStatuses().contains(issueId))
        addIssue(issueId);
    EXPECT_TRUE(waitUntil([&] { return offlineStatuses().value(issueId) == kCompleted; }, 90));
    EXPECT_EQ(program->quit().exitCode, 0);
    expectDatabasesWhole("with room again");
}

} // namespace
} // namespace lumora
