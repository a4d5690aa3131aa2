// The pictures that must be downloaded with an issue for its tables of contents to show offline.
#pragma once

#include "core/model/issue.h"
#include "core/storage/base_storage.h"
#include "core/storage/transfers.h"

namespace lumora {

// How a rendition is named inside its picture's folder: "1.78_640_360" for the format "1.78".
QString imageFormatForAspect(float widthHeightAspect);
QString imageFileNameForFormat(const QString& format, Size);

// Each row names a picture's address at the width of this device's screen, and its file in `imageStorage`.
std::vector<QELAssetTransfer> listOfCoverImages(const QELIssue&, const QELBaseStorage& imageStorage);
std::vector<QELAssetTransfer> listOfSectionCoverImages(const QELIssue&, const QELBaseStorage& imageStorage);
std::vector<QELAssetTransfer> listOfArticleCardPresentationImages(const QELIssue&, const QELBaseStorage& imageStorage);

} // namespace lumora
