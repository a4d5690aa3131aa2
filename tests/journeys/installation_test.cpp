/*
 * Installs the build into a temporary folder, moves the result and checks that the moved copy
 * still works. The desktop entry, the icon and the scheme index are inspected first, then the
 * moved program is started with an address and must ask the newsstand for that issue.
 */
#include "journeys/harness/journey.h"
#include "platform/base/app_info.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"

#include <QCoreApplication>

namespace lumora {

using InstallationJourney = Journey;

TEST_F(InstallationJourney, AMovedCopyStartsAndOpensAddressesOfItsScheme)
{
    const QString prefix = temporaryFolder() + "/installed";
    const QString moved = temporaryFolder() + "/moved elsewhere";
    ASSERT_EQ(
        QProcess::execute("cmake", {"--install", QCoreApplication::applicationDirPath() + "/..", "--prefix", prefix}),
        0);
    // After the move nothing is left at the prefix the install was given, so a path fixed at
    // install time would lead nowhere.
    ASSERT_TRUE(QDir().rename(prefix, moved));

    const QString entry = readFile(moved + "/share/applications/" + AppInfo::identifier() + ".desktop").value();
    const QString scheme = AppInfo::urlSchemes().first();
    EXPECT_TRUE(entry.contains("MimeType=x-scheme-handler/" + scheme + ';'));
    EXPECT_TRUE(QFile::exists(moved + "/share/icons/hicolor/scalable/apps/" + AppInfo::identifier() + ".svg"));
    // Desktops look the scheme up in the index that the install writes, not in the entries themselves.
    const QString index = QString::fromUtf8(readFile(moved + "/share/applications/mimeinfo.cache").value_or(""));
    EXPECT_TRUE(index.contains("x-scheme-handler/" + scheme + '=' + AppInfo::identifier() + ".desktop;"))
        << qPrintable(index);

    // The entry's command line is the program and the address, and nothing else.
    const QString issueId = newsstand.issueIds()[5];
    const QString address = scheme + "://open/publication/daily/issue/" + issueId;
    AppProcess app({"--server", newsstand.baseUrl(), address}, moved + "/bin/lumora");
    ASSERT_TRUE(app.waitForFirstScreen());
    // The first screen alone would not show that the address was understood; a request for this
    // very issue does.
    EXPECT_TRUE(waitUntil([&] { return newsstand.requestCount("/issues/" + issueId) > 0; }));

    const ProcessResult result = app.quit();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_FALSE(result.console.contains("share/lumora")) << qPrintable(result.console);
}

} // namespace lumora
