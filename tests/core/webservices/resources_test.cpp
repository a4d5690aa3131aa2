/*
 * Runs the configuration resource bundles, the URL protocol and the resource service against a
 * local newsstand server. install() serves an archive and waits for the statuses of its load.
 * intercept() then asks the protocol for a URL, as a page would, so a test can compare what was
 * published with what is served. The mappings, the stored files and the server's request log build
 * up during a test, so the order of its steps matters, and several expectations depend on what an
 * earlier install or request left behind.
 */
#include "core/webservices/configuration/config_resources_service.h"

#include "core/foundation/offline_helper.h"
#include "core/storage/storage_factory.h"
#include "core/webservices/configuration/config_storage.h"
#include "core/webservices/resources/resource_service.h"
#include "core/webservices/resources/url_interception.h"
#include "fixtures/newsstand_fixture.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "support/log_capture.h"
#include "support/recorder.h"

#include <QDirIterator>

#include <minizip/zip.h>
#include <sys/stat.h>

namespace lumora {

namespace {

using Paths = QELStorageFileHelper;

// mode holds the Unix file type. With S_IFLNK the entry becomes a symbolic link, and content is
// then the path it points to.
struct ZipEntry {
    QByteArray name;
    QByteArray content;
    uLong mode = S_IFREG;
};

// Not compressed, so that a test can find a file's content and damage it.
QByteArray zipOf(const std::vector<ZipEntry>& entries)
{
    // Each call writes over the same file, so the archive has to be read back into memory before
    // the next one is made.
    const QString path = documentsFolder() + "/made.zip";
    const zipFile archive = zipOpen(QFile::encodeName(path), APPEND_STATUS_CREATE);
    for (const ZipEntry& entry : entries) {
        // The Unix mode sits in the upper 16 bits of the external attributes: S_IFLNK, 0xA000,
        // becomes 0xA0000000.
        const zip_fileinfo info{.external_fa = entry.mode << 16};
        zipOpenNewFileInZip(archive, entry.name, &info, nullptr, 0, nullptr, 0, nullptr, 0, 0);
        zipWriteInFileInZip(archive, entry.content.constData(), unsigned(entry.content.size()));
        zipCloseFileInZip(archive);
    }
    // Closing writes the central directory, so a read before this would return an archive that
    // cannot be opened.
    zipClose(archive, nullptr);
    return readFile(path).value();
}

// Maps the css folder to two prefixes. Besides the style, the folder holds a name with a space and
// a non-ASCII letter, a font named like one of the app's own resources, a hidden file and a nested
// one. Each of them is a separate case in the first test.
QByteArray bundleWith(const QByteArray& style)
{
    return zipOf({{"mapping.json", R"({"css": ["https://cdn.test/css", "https://mirror.test/v1"]})"},
        {"css/main.css", style}, {"css/blå bok.js", "script"}, {"css/Inter-Bold.otf", "the bundle's font"},
        {"css/.hidden", "x"}, {"css/deep/inner.css", "x"}});
}

class ResourcesTest : public testing::Test, public NewsstandFixture {
protected:
    // Each status in turn: "+" for downloaded, "-" for failed.
    QString install(const QByteArray& archive, const QString& name = "theme")
    {
        // The default name and the fixed path let a second install act as an update of the first
        // bundle.
        const Recorder statuses(
            service.loadResourceName(name, newsstand.serve("/theme.zip", archive, "application/zip")));
        EXPECT_TRUE(statuses.waitForEnd());
        QString marks;
        for (const auto& status : statuses.values())
            marks += status.isDownloaded ? '+' : '-';
        return marks;
    }

    Result<UrlAnswer> intercept(const QString& url)
    {
        EXPECT_TRUE(protocol.canInit({url})) << url.toStdString();
        // Wraps the callback in a signal so that Recorder can wait for it. The subscriber is
        // captured by value because the answer may arrive after this lambda has returned.
        const Recorder answer(Signal<UrlAnswer>::create([&](const Subscriber<UrlAnswer>& subscriber) {
            protocol.startLoading(
                {url}, [subscriber](Result<UrlAnswer> result) { subscriber.finish(std::move(result)); });
        }));
        EXPECT_TRUE(answer.waitForEnd());
        // Turns the recorded outcome back into a Result, so that callers can check for data and
        // errors alike.
        return answer.error() ? failure(*answer.error()) : Result<UrlAnswer>(answer.values().at(0));
    }

    QByteArray servedStyle() { return intercept("https://cdn.test/css/main.css").value().data; }
    // Looks at the newest request only, so call it right after the load in question. The header
    // name is in lower case.
    bool lastWasConditional() const { return newsstand.requests().last().headers.contains("if-none-match"); }

    void addRoute(const QString& url, const QString& issueId)
    {
        // A fatal assertion in a helper leaves only the helper; the test itself goes on.
        ASSERT_TRUE(QELStorageFactory::offlineStorage()->addAssetEntryForUrl(url, "pub", issueId));
    }

    // Bound once per test, so it still refers to the old instance after resetInstance().
    QELConfigResourcesService& service = QELConfigResourcesService::instance();
    QELURLProtocol protocol;
    const std::shared_ptr<QELIssueStorage> assets = QELStorageFactory::instance()->issueTempStorage();
    LogCapture log;
};

TEST_F(ResourcesTest, ABundlesFilesAreServedUnderItsPrefixes)
{
    EXPECT_EQ(install(bundleWith("v1")), "+");

    const UrlAnswer style = intercept("https://mirror.test/v1/main.css?v=2#top").value();
    EXPECT_EQ(style.data, "v1");
    EXPECT_EQ(
        style.response.headers, (HttpHeaders{{"Access-Control-Allow-Origin", "*"}, {"Content-Type", "text/css"}}));
    EXPECT_EQ(intercept("https://cdn.test/css/bl%C3%A5%20bok.js").value().data, "script");
    // A font that the app already has is served from the app's resources, not with the bundle's
    // content.
    EXPECT_EQ(intercept("https://cdn.test/css/Inter-Bold.otf").value().data,
        readFile(resourcePath("Inter-Bold.otf")).value());

    // In turn: a hidden file, a file below the mapped folder, the wrong scheme, a URL outside the
    // prefixes even though the app has that font, and an empty URL.
    for (const char* url : {"https://cdn.test/css/.hidden", "https://cdn.test/css/deep/inner.css",
             "http://cdn.test/css/main.css", "https://cdn.test/Inter-Bold.otf", ""})
        EXPECT_FALSE(protocol.canInit({url})) << url;
    // The header makes the protocol pass on a URL it would otherwise take. The mixed case shows
    // that its value is compared without regard to case.
    EXPECT_FALSE(
        protocol.canInit({.url = "https://cdn.test/css/main.css", .headers = {{"QELURLProtocolIgnore", "yEs"}}}));
}

TEST_F(ResourcesTest, ABundleIsFetchedAgainOnlyWhenItHasChangedOrIsGone)
{
    install(bundleWith("v1"));
    // The bundle in place is reported once, and the 304 adds no second status.
    EXPECT_EQ(install(bundleWith("v1")), "+");
    EXPECT_EQ(newsstand.requests().last().status, 304);

    // The first mark stands for the bundle already in place, the second for the one that replaces
    // it.
    EXPECT_EQ(install(zipOf({{"css/main.css", "v2"}})), "++");
    EXPECT_EQ(servedStyle(), "v2");
    // The new archive has no mapping.json, and the old one must not survive the swap. The prefixes
    // learned from v1 still lead to the css folder.
    EXPECT_FALSE(Paths::URLForMappingFile("theme").exists());

    // With the folder gone there is nothing to report up front, so the single mark means that the
    // files were brought back, not that a 304 was accepted.
    QDir(Paths::pathForZipResourceFolder("theme").toString()).removeRecursively();
    EXPECT_EQ(install(zipOf({{"css/main.css", "v2"}})), "+");
    EXPECT_EQ(servedStyle(), "v2");
}

TEST_F(ResourcesTest, ABadArchiveLeavesTheWorkingBundleAndNothingElse)
{
    // In turn: no archive at all; one cut short by 30 bytes, which removes the 22-byte end record;
    // one whose content no longer fits its checksum, the replacement being equally long so that
    // all offsets still hold; names that climb out with slashes, after a good entry, or with
    // backslashes; an absolute name; and a link called css that points to the home folder.
    const QByteArray outside = QFile::encodeName(homeFolder()) + "/escaped";
    const QByteArray archives[] = {
        "<html>Log in to the hotel's network</html>",
        bundleWith("v2").chopped(30),
        bundleWith("checksummed").replace("checksummed", "CHECKSUMMED"),
        zipOf({{"css/main.css", "v2"}, {"../escaped", "x"}}),
        zipOf({{"css\\..\\..\\escaped", "x"}}),
        zipOf({{outside, "x"}}),
        zipOf({{"css", QFile::encodeName(homeFolder()), S_IFLNK}}),
    };
    install(bundleWith("v1"));
    for (const QByteArray& archive : archives) {
        // The index is worked out from the element's address, so the loop must go by reference.
        SCOPED_TRACE(&archive - archives);
        EXPECT_EQ(install(archive), "+-");
        EXPECT_EQ(servedStyle(), "v1");
        // The good bundle must be downloaded in full after a failure. The request therefore goes
        // out without If-None-Match, even though v1 is still being served.
        EXPECT_EQ(install(bundleWith("v1")), "++");
        EXPECT_FALSE(lastWasConditional());
    }
    // Searches the whole home folder for escaped files as well as for unpacking folders and
    // archives left behind by the seven failures.
    EXPECT_FALSE(
        QDirIterator(homeFolder(), {"escaped", "theme_*", "theme.zip"}, QDir::AllEntries, QDirIterator::Subdirectories)
            .hasNext());
}

TEST_F(ResourcesTest, NamesAndMappingsCannotReachOtherFolders)
{
    // Such names are turned down before anything is fetched, hence the single failure and the
    // request count of zero.
    for (const char* name : {"", "..", "../up"})
        EXPECT_EQ(install(bundleWith("v1"), name), "-");
    EXPECT_EQ(newsstand.requestCount(), 0);

    install(zipOf({{"secret.txt", "x"}}), "theme2");
    const QByteArray elsewhere = QFile::encodeName(Paths::pathForZipResourceFolder("theme2").toString());
    // The first two keys both lead to theme2's folder, one by a relative and one by an absolute
    // path. "js" has a string where a list is needed. In the "css" list the number is skipped and
    // the prefix after it still counts.
    install(zipOf({{"mapping.json",
                       R"({"../theme2": ["http://a"], ")" + elsewhere
                           + R"(": ["http://b"], "js": "http://c", "css": [5, "http://d"]})"},
        {"js/secret.txt", "x"}, {"css/secret.txt", "x"}}));
    // Only host d resolves, to css/secret.txt. The file exists behind the other three mappings
    // too, so a missing file cannot be the reason for their refusal.
    for (const QString host : {"a", "b", "c", "d"})
        EXPECT_EQ(service.localFileUrlForUrl("http://" + host + "/secret.txt").has_value(), host == "d")
            << host.toStdString();
}

TEST_F(ResourcesTest, AnArchiveLeftByAKilledRunIsUnzippedWithoutTheNetwork)
{
    // Puts the archive where a finished download would lie. As the fault makes the fetch fail, the
    // "+" can only come from this file, and the "-" is the failed fetch.
    ASSERT_TRUE(QELConfigStorage::instance()->saveContent(bundleWith("left"), Paths::pathForZipFile("theme")));
    newsstand.addFault({});
    EXPECT_EQ(install({}), "+-");
    EXPECT_EQ(servedStyle(), "left");
}

TEST_F(ResourcesTest, BundlesThatLoadSideBySideAllKeepTheirMappings)
{
    QMap<QString, QString> urls;
    for (const QByteArray& name : QByteArray("a b c d e f g h").split(' '))
        urls[name] = newsstand.serve(
            '/' + name + ".zip", zipOf({{"mapping.json", R"({"f": ["http://cdn.test"]})"}, {"f/" + name, name}}));

    const Recorder statuses(service.loadConfigResources(urls));
    ASSERT_TRUE(statuses.waitForEnd());
    for (const QString& name : urls.keys())
        EXPECT_EQ(intercept("http://cdn.test/" + name).value().data, name.toUtf8());
}

TEST_F(ResourcesTest, AStoredAssetIsFoundUnderAnyRouteAndInAPagesSpelling)
{
    // Mixed-case host, default port, raw letters and %7e: the second spelling below differs in all
    // of these and must still reach the same asset.
    const QString original = "http://CDN.test:80/Blå bær%7e.jpg?w=1";
    // Only the second issue gets the file, so the look-up has to go on past a route that has none.
    addRoute(original, "without");
    addRoute(original, "with");
    ASSERT_TRUE(
        assets->saveAsset("picture", {{"Content-Type", "image/webp"}}, QELOfflineHelper::md5(original), "pub", "with"));

    for (const QString& url : {original, QString("http://cdn.test/Bl%C3%A5%20b%C3%A6r~.jpg?w=1")}) {
        const UrlAnswer answer = intercept(url).value();
        EXPECT_EQ(answer.data, "picture");
        EXPECT_EQ(headerValue(answer.response.headers, "Content-Type"), "image/webp");
    }
    // The query belongs to an asset's identity, unlike that of a bundle's file.
    EXPECT_FALSE(protocol.canInit({"http://cdn.test/Bl%C3%A5%20b%C3%A6r~.jpg"}));
}

TEST_F(ResourcesTest, ARoutedAssetIsFetchedOnceAndStoredUnderEveryRoute)
{
    // Once registered, the protocol could also be offered the request that its own load sends. The
    // request count below shows that the fetch still gets through to the server.
    registerUrlProtocol(std::make_shared<QELURLProtocol>());
    const QString url = newsstand.serve("/photo", "picture", "image/png");
    const QString hash = QELOfflineHelper::md5(url);
    addRoute(url, "one");
    addRoute(url, "two");

    // Breaks one request only, so the second attempt succeeds.
    newsstand.addFault({.times = 1});
    EXPECT_EQ(intercept(url).error().code, 3);
    EXPECT_TRUE(log.contains("Something went wrong while loading: " + url));

    EXPECT_EQ(intercept(url).value().data, "picture");
    EXPECT_EQ(intercept(url).value().data, "picture");
    // One failed and one successful request. The third load came from storage.
    EXPECT_EQ(newsstand.requestCount(), 2);

    // The metas that stay behind must not turn the next fetch into a 304.
    for (const char* issueId : {"one", "two"})
        ASSERT_TRUE(
            QFile::remove((Paths::pathForIssueAssetsDirectory("pub", issueId, assets->location()) / hash).toString()));
    EXPECT_EQ(intercept(url).value().data, "picture");
}

TEST_F(ResourcesTest, AnInterceptedLoadThatGetsNothingFails)
{
    const QString url = newsstand.url("/photo");
    addRoute(url, "one");
    // Takes the server's place and answers 304 without data. As nothing is stored for the route,
    // there is nothing to fall back on, and the load has to end in an error instead of an empty
    // answer.
    struct NotModified final : UrlProtocol {
        bool canInit(const UrlRequest&) const override { return true; }
        void startLoading(const UrlRequest& request, Client client) override { client(UrlAnswer{{request.url, 304}}); }
    };
    registerUrlProtocol(std::make_shared<NotModified>());
    EXPECT_FALSE(intercept(url));
}

TEST_F(ResourcesTest, TheResourceServiceSharesADownloadAndThenServesItFromTheDevice)
{
    const QByteArray document(300'000, 'p');
    const QString url = newsstand.serve("/edition.pdf", document, "application/pdf");
    // The document must arrive as one value, and the progress must end at 1. Comparing inside
    // EXPECT_TRUE keeps a mismatch from printing 300,000 bytes.
    const auto expectWhole = [&](const Recorder<QByteArray>& data, const Recorder<float>& progress) {
        ASSERT_TRUE(data.waitForEnd() && progress.waitForEnd());
        EXPECT_TRUE(data.values() == std::vector{document});
        EXPECT_EQ(progress.values().back(), 1);
    };

    // Both are requested before either is subscribed to. The second is recorded only after the
    // first has ended, and still gets the whole document.
    const auto first = QELResourceService::instance().requestResourceAtUrl(url);
    const auto second = QELResourceService::instance().requestResourceAtUrl(url);
    expectWhole(Recorder(first.requestSignal), Recorder(first.progressSignal));
    expectWhole(Recorder(second.requestSignal), Recorder(second.progressSignal));
    const auto later = QELResourceService::instance().requestResourceAtUrl(url);
    expectWhole(Recorder(later.requestSignal), Recorder(later.progressSignal));
    EXPECT_EQ(newsstand.requestCount(), 1);
    // No route was added for this URL, so the file is stored under "fix_me" in place of a
    // publication and an issue.
    EXPECT_TRUE(assets->existsFileForAsset(QELOfflineHelper::md5(url), "fix_me", "fix_me"));

    const Recorder empty(
        QELResourceService::instance().requestResourceAtUrl(newsstand.serve("/empty.pdf", "")).requestSignal);
    ASSERT_TRUE(empty.waitForEnd());
    EXPECT_EQ(empty.error().value().domain, "QELServouce");
}

TEST_F(ResourcesTest, AStoredObjectThatIsNotEnoughIsFollowedByTheServers)
{
    // Returns the values in order, or only -1 after an error. toNumber rejects whatever toInt()
    // turns into 0, such as "junk".
    const auto load = [&](const QByteArray& served) {
        const auto lookUp = [](const std::vector<QELAsset>& routes) {
            const auto stored = storedAsset(routes);
            return stored ? std::optional(stored->data) : std::nullopt;
        };
        const auto isEnough = [](int number) { return number >= 2; };
        const auto toNumber
            = [](const QByteArray& data) { return data.toInt() ? Result<int>(data.toInt()) : failure({}); };
        const Recorder numbers(QELResourceService::instance()
                                   .objectAtUrl<int>(newsstand.serve("/number", served), lookUp, isEnough, toNumber)
                                   .requestSignal);
        EXPECT_TRUE(numbers.waitForEnd());
        return numbers.error() ? std::vector{-1} : numbers.values();
    };

    // The steps build on each other. Junk fails and is not kept for a conditional request. The
    // first "1" is fetched in full. The stored 1 is then below 2, so the server is asked again,
    // and its unchanged answer adds no value. When it has 2, both arrive. The stored 2 is enough,
    // so the 3 is never delivered.
    EXPECT_EQ(load("junk"), std::vector{-1});
    EXPECT_EQ(load("1"), std::vector{1});
    EXPECT_FALSE(lastWasConditional());
    EXPECT_EQ(load("1"), std::vector{1});
    EXPECT_TRUE(lastWasConditional());
    EXPECT_EQ(load("2"), std::vector({1, 2}));
    EXPECT_EQ(load("3"), std::vector{2});
}

TEST_F(ResourcesTest, AResetServiceStartsWithoutMappingsAndLeavesTheOldOneWorking)
{
    install(bundleWith("v1"));
    QELConfigResourcesService::resetInstance();
    // The unpacked files are still on the device, but a new instance knows no prefixes until a
    // bundle is loaded through it.
    EXPECT_FALSE(QELConfigResourcesService::instance().localFileUrlForUrl("https://cdn.test/css/main.css"));
    EXPECT_TRUE(service.localFileUrlForUrl("https://cdn.test/css/main.css"));
}

} // namespace

} // namespace lumora
