// Starts the real program on every exhibit, and looks at what its window shows.
#include "platform/base/folders.h"
#include "support/printers.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace lumora {

namespace {

QString program() { return resourceFolder() + "/../../bin/showcase"; }

// Run without arguments, the program prints its usage, where the indented lines are the exhibits.
// The path is quoted for the shell, as it may contain spaces. No output gives an empty list.
std::vector<std::string> exhibitNames()
{
    std::vector<std::string> names;
    const std::unique_ptr<FILE, int (*)(FILE*)> usage(popen(qPrintable('\'' + program() + '\''), "r"), pclose);
    for (char line[200]; std::fgets(line, sizeof line, usage.get());) {
        if (line[0] == ' ')
            names.push_back(QByteArray(line).trimmed().toStdString());
    }
    return names;
}

using Exhibits = testing::TestWithParam<std::string>;

} // namespace

TEST_P(Exhibits, OpenQuietlyAndDrawSomething)
{
    const QString file = documentsFolder() + "/screenshot.png";
    QProcess showcase;
    showcase.start(program(), {"--screenshot", file, "--after", "1", GetParam().c_str()});
    ASSERT_TRUE(showcase.waitForFinished(120'000));
    EXPECT_EQ(showcase.readAllStandardError(), "");
    ASSERT_EQ(showcase.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(showcase.exitCode(), 0);

    const QImage picture(file);
    std::set<QRgb> colors;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            colors.insert(picture.pixel(x, y));
    }
    // A blank window has one colour, and a picture that could not be read has no pixels and so
    // none; both fall short of 17.
    EXPECT_GT(colors.size(), 16u);
}

// Test names may hold only letters, digits and underscores, so a name such as a-b becomes a_b.
INSTANTIATE_TEST_SUITE_P(Showcase, Exhibits, testing::ValuesIn(exhibitNames()),
    [](const auto& info) { return QByteArray(info.param.c_str()).replace('-', '_').toStdString(); });

} // namespace lumora
