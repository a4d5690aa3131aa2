// The cached pictures of issues. Each picture has a folder, with one file for every size that it was fetched for.
#pragma once

#include "core/model/image.h"
#include "core/storage/base_storage.h"

#include <optional>

namespace lumora {

class QELImageStorage final : public QELBaseStorage {
public:
    using QELBaseStorage::QELBaseStorage;

    // The offline or the temporary store, whichever holds the issue now.
    static std::shared_ptr<QELImageStorage> forIssue(const QELContext&);

    // The narrowest file that is wider than the box, or else the widest. It must have 90 % of the box's width, unless
    // the picture cannot be had any wider.
    std::optional<StoragePath> bestFileForImage(const QELImageProtocol&, Size box, const QELContext&) const;
    // However narrow it is: the last resort when no better one can be fetched.
    std::optional<StoragePath> widestFileForImage(const QELImageProtocol&, const QELContext&) const;
    // The response headers of the narrowest file that is as wide as the box.
    std::optional<StorageMeta> loadMetaForImage(const QELImageProtocol&, Size box, const QELContext&) const;
    // The file is named for the box, whatever the size of the picture in it.
    Result<void> saveData(
        const QByteArray&, const StorageMeta&, const QELImageProtocol&, Size box, const QELContext&) const;
    // Moves a downloaded file to the folder, given as the text of a file URL, and the name of its transfer row.
    Result<void> saveDataAtLocation(
        const QString& sourceFile, const QString& imageFolder, const QString& fileName, const StorageMeta&) const;

private:
    StoragePath folderOf(const QELImageProtocol&, const QELContext&) const;
};

} // namespace lumora
