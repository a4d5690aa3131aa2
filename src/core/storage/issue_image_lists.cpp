#include "core/storage/issue_image_lists.h"

#include "platform/base/device.h"
#include "platform/base/log.h"

namespace lumora {

namespace {

// A picture without dimensions has no finite aspect or height, and still needs a name.
double finiteOrZero(float number) { return std::isfinite(number) ? number : 0; }

QString nearestWhole(float number) { return QString::number(std::nearbyint(finiteOrZero(number)), 'f', 0); }

float screenWidthInPixels() { return Device::screenSize().width * Device::screenScale(); }

struct ImageList {
    const QELIssue& issue;
    const QELBaseStorage& storage;
    std::vector<QELAssetTransfer> rows;

    void add(const ImageProtocolPtr& image, float width)
    {
        if (!image)
            return;
        const StoragePath folder = QELStorageFileHelper::pathForImages(
            image->imageIdentifier(), issue.publicationId, issue.issueId, storage.location());
        if (!folder.isValid()) {
            LOG_WARNING("Skipping a picture of pubId: %@ issueId: %@", issue.publicationId, issue.issueId);
            return;
        }

        const float aspect = image->widthHeightAspect();
        QELAssetTransfer& row = rows.emplace_back();
        row.url = image->urlTextWithImageWidth(unsigned(width));
        row.issueId = issue.issueId;
        row.pubId = issue.publicationId;
        row.fileName = imageFileNameForFormat(imageFormatForAspect(aspect), {width, width / aspect});
        row.fileFolder = folder.toUrlText();
    }
};

} // namespace

QString imageFormatForAspect(float widthHeightAspect)
{
    return QString::number(finiteOrZero(widthHeightAspect), 'f', 2);
}

QString imageFileNameForFormat(const QString& format, Size size)
{
    return format + '_' + nearestWhole(size.width) + '_' + nearestWhole(size.height);
}

std::vector<QELAssetTransfer> listOfCoverImages(const QELIssue& issue, const QELBaseStorage& imageStorage)
{
    ImageList list{issue, imageStorage};
    list.add(issue.cover, screenWidthInPixels());
    return list.rows;
}

std::vector<QELAssetTransfer> listOfSectionCoverImages(const QELIssue& issue, const QELBaseStorage& imageStorage)
{
    ImageList list{issue, imageStorage};
    for (const SectionPtr& section : issue.sections())
        list.add(issue.coverImageForSection(*section), screenWidthInPixels());
    return list.rows;
}

std::vector<QELAssetTransfer> listOfArticleCardPresentationImages(
    const QELIssue& issue, const QELBaseStorage& imageStorage)
{
    ImageList list{issue, imageStorage};
    for (const ArticleSummaryPtr& article : issue.articles()) {
        if (const CafSummaryPtr format = article->formatForKey(deviceArticleFormat())) {
            list.add(format->cardImages(), screenWidthInPixels());
            list.add(format->coverImage, Device::screenSize().width);
        }
    }
    return list.rows;
}

} // namespace lumora
