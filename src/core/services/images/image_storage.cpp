/*
 * Finds cached renditions by reading their widths out of their file names, with no index in
 * memory. Every lookup lists the picture's folder anew, keeps the names in the format that belongs
 * to the picture's aspect and sorts them by width; the lookups differ in which width they accept.
 * Saving takes its file name from the same format and the requested box.
 */
#include "core/services/images/image_storage.h"

#include "core/storage/file_operations.h"
#include "core/storage/issue_image_lists.h"
#include "core/storage/storage_factory.h"

namespace lumora {

namespace {

constexpr double kSmallestUsableShareOfWidth = 0.9;

// The renditions in that format, by their width.
std::map<qint64, QString> listFileNames(const StoragePath& folder, const QString& format)
{
    // The greedy first group takes all that precedes the last two parts: a_b_640_480 gives the
    // format a_b and the width 640. A name with a dot after the width does not match.
    static const QRegularExpression fileName(R"(^(.+)_(\d+)_[^_.]+$)");
    // Names of equal width share one entry, and the one listed last stays.
    std::map<qint64, QString> names;
    for (const QString& name : files::list(folder, files::Hidden::Skipped)) {
        if (const auto match = fileName.match(name); match.captured(1) == format)
            names[match.captured(2).toLongLong()] = name;
    }
    return names;
}

} // namespace

std::shared_ptr<QELImageStorage> QELImageStorage::forIssue(const QELContext& context)
{
    return QELStorageFactory::instance()->imageStorage<QELImageStorage>(context.issueId, context.publicationId);
}

std::optional<StoragePath> QELImageStorage::bestFileForImage(
    const QELImageProtocol& image, Size box, const QELContext& context) const
{
    const StoragePath folder = folderOf(image, context);
    const auto names = listFileNames(folder, imageFormatForAspect(image.widthHeightAspect()));
    if (names.empty())
        return std::nullopt;

    // With files of 640, 950 and 1200 and a box 1000 wide, 1200 is chosen. Without it, 950 is the
    // widest and passes the limit of 900.
    const auto wider = names.upper_bound(qint64(box.width));
    const auto& [width, name] = wider != names.end() ? *wider : *names.rbegin();
    // The second test accepts a file below the limit when the picture has no wider rendition for
    // this box; otherwise such a picture would be fetched again at each request.
    if (width >= kSmallestUsableShareOfWidth * box.width || width >= qint64(image.maxWidthForImageSize(box)))
        return folder / name;
    return std::nullopt;
}

std::optional<StoragePath> QELImageStorage::widestFileForImage(
    const QELImageProtocol& image, const QELContext& context) const
{
    const StoragePath folder = folderOf(image, context);
    const auto names = listFileNames(folder, imageFormatForAspect(image.widthHeightAspect()));
    return names.empty() ? std::nullopt : std::optional(folder / names.rbegin()->second);
}

std::optional<StorageMeta> QELImageStorage::loadMetaForImage(
    const QELImageProtocol& image, Size box, const QELContext& context) const
{
    const StoragePath folder = folderOf(image, context);
    const auto names = listFileNames(folder, imageFormatForAspect(image.widthHeightAspect()));
    // Rounded up, so that a box 640.5 wide needs a file of at least 641. The 90 % allowance does
    // not apply here.
    const auto closest = names.lower_bound(qint64(std::ceil(box.width)));
    if (closest == names.end())
        return std::nullopt;
    const auto meta = loadMeta(metaPath(folder / closest->second));
    return meta ? std::optional(*meta) : std::nullopt;
}

Result<void> QELImageStorage::saveData(const QByteArray& data, const StorageMeta& meta, const QELImageProtocol& image,
    Size box, const QELContext& context) const
{
    const QString name = imageFileNameForFormat(imageFormatForAspect(image.widthHeightAspect()), box);
    return saveContent(data, meta, folderOf(image, context) / name);
}

Result<void> QELImageStorage::saveDataAtLocation(
    const QString& sourceFile, const QString& imageFolder, const QString& fileName, const StorageMeta& meta) const
{
    const StoragePath target = StoragePath::fromUrlText(imageFolder) / fileName;
    // A picture is of use without its headers.
    std::ignore = saveMeta(meta, target);
    return saveContentAtURL(sourceFile, target);
}

StoragePath QELImageStorage::folderOf(const QELImageProtocol& image, const QELContext& context) const
{
    return QELStorageFileHelper::pathForImages(
        image.imageIdentifier(), context.publicationId, context.issueId, location());
}

} // namespace lumora
