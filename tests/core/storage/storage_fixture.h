// The shared factory's stores, and ways to make files and to make writing fail.
#pragma once

#include "core/storage/file_operations.h"
#include "core/storage/storage_factory.h"
#include "platform/base/folders.h"
#include "support/log_capture.h"
#include "support/printers.h"

#include <csignal>
#include <sys/resource.h>

namespace lumora {

// While one exists, no file can grow beyond that size, as on a full disk.
class FullDisk {
public:
    explicit FullDisk(rlim_t largestFile)
    {
        // Past the limit the system sends SIGXFSZ, which by default ends the process. Ignored, it
        // lets the write fail with an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_before);
        // The hard limit stays as it was, which lets the destructor raise the soft one again.
        const rlimit limit{largestFile, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &m_before); }

private:
    rlimit m_before{};
};

class StorageFixture : public testing::Test {
protected:
    using Paths = QELStorageFileHelper;

    static QString downloaded(const QByteArray& content)
    {
        // The path is the same each time, so one download must be used up before the next is made.
        const StoragePath file = StoragePath(temporaryFolder()) / "download";
        EXPECT_TRUE(files::write(content, file));
        return file.toString();
    }

    // "content|etag", or the error's code.
    static QString shown(const Result<QELStorageObject>& stored)
    {
        return stored ? stored->data + '|' + stored->meta.value("etag") : QString::number(stored.error().code);
    }

    static StorageMeta etag(const QString& value) { return {{"ETag", value}}; }

    void addItem(const QString& issueId, OfflineStatus status) const
    {
        const auto item = QELOfflineItem::offlineItemForPubId("p", issueId);
        item->status.set(status);
        EXPECT_TRUE(database->insertOfflineItem(*item));
    }

    QStringList routedIssues() const { return database->issuesRepresentedInAssetList().value("p"); }

    const LogCapture log;
    // Held here, so this factory survives a reset. It is declared ahead of temp and offline, which
    // are taken from it and do not own their stores.
    const std::shared_ptr<QELStorageFactory> factory = QELStorageFactory::instance();
    const std::shared_ptr<QELOfflineStorage> database = QELStorageFactory::offlineStorage();
    const QELIssueStorage& temp = *factory->issueTempStorage();
    const QELIssueStorage& offline = *factory->issueOfflineStorage();
};

} // namespace lumora
