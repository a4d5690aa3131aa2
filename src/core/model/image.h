// The pictures that the JSON describes: where to fetch them at a wanted width, and what to store them under.
#pragma once

#include "core/model/data_object.h"
#include "platform/base/geometry.h"

#include <QUrl>

namespace lumora {

class QELImageProtocol {
public:
    virtual ~QELImageProtocol() = default;

    // The same for the same picture; names the folder of its stored renditions.
    virtual QString imageIdentifier() const = 0;
    // Not a finite number when the picture's height is unknown.
    virtual float widthHeightAspect() const = 0;
    // The address at about that width in pixels, exactly as it was sent or signed; empty when there is none.
    virtual QString urlTextWithImageWidth(unsigned width) const = 0;
    // The widest width worth asking for when the picture is shown in a box of that size.
    virtual float maxWidthForImageSize(Size) const = 0;

    // Invalid when there is no address.
    QUrl urlWithImageWidth(unsigned width) const { return QUrl(urlTextWithImageWidth(width)); }
};
using ImageProtocolPtr = std::shared_ptr<const QELImageProtocol>;

// A picture that the image server scales on request, given a signed address.
struct QELImage final : QELDataObject, QELImageProtocol {
    unsigned originalWidth = 0;
    unsigned originalHeight = 0;
    QString originalUrl;
    QString baseUrl;
    QString identifier;

    void map(const JsonMapper&) override;

    QString imageIdentifier() const override;
    float widthHeightAspect() const override;
    QString urlTextWithImageWidth(unsigned width) const override;
    float maxWidthForImageSize(Size size) const override { return size.width; }

    QString urlTextWithImageWidth(unsigned width, unsigned height) const;
    // The key is the setting "imageSigningKey".
    static QString addHmacSha256SignatureToUrl(const QString& url);
};
using ServerImagePtr = std::shared_ptr<const QELImage>;

struct QELPresizedImage {
    unsigned width = 0;
    unsigned height = 0;
    QString url;
};

// A picture that the server has already made in a few fixed sizes.
class QELPresizedImages final : public QELImageProtocol {
public:
    explicit QELPresizedImages(std::vector<QELPresizedImage>);
    explicit QELPresizedImages(const QJsonArray&);

    const std::vector<QELPresizedImage>& images() const { return m_images; }
    const std::vector<QELPresizedImage>& imagesOrderedBySizeAscending() const { return m_ascending; }
    // Both are null when the set is empty.
    const QELPresizedImage* biggestImage() const;
    const QELPresizedImage* bestFitImageForSize(unsigned width) const;

    QString imageIdentifier() const override;
    float widthHeightAspect() const override;
    QString urlTextWithImageWidth(unsigned width) const override;
    float maxWidthForImageSize(Size) const override;

private:
    std::vector<QELPresizedImage> m_images;
    std::vector<QELPresizedImage> m_ascending;
};
using PresizedImagesPtr = std::shared_ptr<const QELPresizedImages>;

// A picture with one address for every width.
class QELSingleURLImage final : public QELImageProtocol {
public:
    explicit QELSingleURLImage(QUrl url);

    const QUrl& url() const { return m_url; }

    QString imageIdentifier() const override;
    float widthHeightAspect() const override { return 0; }
    QString urlTextWithImageWidth(unsigned width) const override;
    float maxWidthForImageSize(Size size) const override { return size.width; }

private:
    QUrl m_url;
};

// The issue that a picture is shown for, and therefore stored under.
struct QELContext {
    QString publicationId;
    QString issueId;

    bool operator==(const QELContext&) const = default;
};

} // namespace lumora
