// The fixture of tests that use the services, set up as the app sets them up, against a newsstand of their own.
#pragma once

#include "core/storage/offline_item.h"
#include "fixtures/newsstand_fixture.h"
#include "support/printers.h"
#include "support/recorder.h"

#include <gtest/gtest.h>

namespace lumora {

class ServicesTest : public testing::Test, public NewsstandFixture {
protected:
    using Fault = NewsstandFault::Kind;

    static constexpr const char* kIssues = "^/api/v1/issues/";
    static constexpr const char* kArticles = "^/api/v1/articles/";
    static constexpr const char* kPublications = "^/api/v1/publications/";

    explicit ServicesTest(NewsstandOptions = {.issueCount = 5, .articleCount = 3});
    ~ServicesTest() override;

    void SetUp() override { launch(); }
    // Sets the services up and waits for the configuration and its bundles.
    void launch();

    // These are about the daily. Its issue 0 is the newest.
    QString issueId(int index = 0) const { return newsstand.issueIds().at(index); }
    static OfflineStatus statusOf(const QString& issueId);
    // Waits until the issue's download has ended, and returns the status that it ended in.
    static OfflineStatus awaitDownload(const QString& issueId);
    static OfflineStatus download(const QString& issueId);

    [[nodiscard]] bool waitForRequests(const QString& pattern, int count = 1) const;

    // The last value of a signal that ends; a default value when it sent none.
    template<typename T>
    static T lastValue(const Signal<T>& signal)
    {
        const Recorder recorder(signal);
        EXPECT_TRUE(recorder.waitForEnd());
        return recorder.values().empty() ? T() : recorder.values().back();
    }
};

} // namespace lumora
