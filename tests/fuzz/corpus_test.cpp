// Replays the fuzzers' corpus. An input that has found a fault goes into it with the mend.
#include "fuzz/targets/fuzz_targets.h"

#include <QDir>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using FuzzCorpus = testing::TestWithParam<std::pair<const std::string, FuzzTarget>>;

TEST_P(FuzzCorpus, BreaksNoPromise)
{
    const auto& [name, target] = GetParam();
    const QDir folder(QDir(LUMORA_FUZZ_CORPUS).filePath(QString::fromStdString(name)));
    const QStringList inputs = folder.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(inputs.isEmpty());
    for (const QString& input : inputs) {
        QFile file(folder.filePath(input));
        ASSERT_TRUE(file.open(QFile::ReadOnly));
        EXPECT_NO_THROW(target(file.readAll())) << qPrintable(input);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , FuzzCorpus, testing::ValuesIn(fuzzTargets()), [](const auto& test) { return test.param.first; });

} // namespace
} // namespace lumora
