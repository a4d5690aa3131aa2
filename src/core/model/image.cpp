/*
 * Finds the address at which a picture can be fetched for a wanted width, in three ways. A server
 * image works out a height from the original proportions, writes both into a thumbnail address and
 * signs it. A presized set searches its variants by width, and a single address ignores the width.
 * The identifiers are hashes of text that does not depend on the wanted width.
 */
#include "core/model/image.h"

#include "core/foundation/offline_helper.h"
#include "core/foundation/string_operations.h"
#include "platform/base/format.h"
#include "platform/base/settings.h"

#include <QMessageAuthenticationCode>

namespace lumora {

namespace {

// A variant up to a quarter wider than wanted beats one up to a tenth narrower.
constexpr double kWidestAcceptableFit = 1.25;
constexpr double kNarrowestAcceptableFit = 0.9;

std::vector<QELPresizedImage> variantsFromJson(const QJsonArray& array)
{
    std::vector<QELPresizedImage> variants;
    for (const QJsonValue element : array) {
        if (!element.isObject())
            continue;
        const JsonMapper json(element.toObject());
        QELPresizedImage& variant = variants.emplace_back();
        json.read("width", variant.width);
        json.read("height", variant.height);
        json.read("url", variant.url);
    }
    return variants;
}

} // namespace

void QELImage::map(const JsonMapper& json)
{
    json.read("originalDimensions.width", originalWidth);
    json.read("originalDimensions.height", originalHeight);
    json.read("originalUrl", originalUrl);
    json.read("baseUrl", baseUrl);
    json.read("identifier", identifier);
}

QString QELImage::imageIdentifier() const { return QELOfflineHelper::md5(baseUrl + identifier); }

float QELImage::widthHeightAspect() const { return float(originalWidth) / float(originalHeight); }

QString QELImage::urlTextWithImageWidth(unsigned width) const
{
    // Without usable dimensions the quotient is not a number that a height can hold.
    const float height = float(width) / widthHeightAspect();
    // An original of 2000 by 1000 has the aspect 2, so a width of 800 asks for a height of 400. An
    // infinite or NaN quotient fails the comparison and becomes 0, since converting it to unsigned
    // would be undefined.
    return urlTextWithImageWidth(width, height < float(std::numeric_limits<int>::max()) ? unsigned(height) : 0);
}

QString QELImage::urlTextWithImageWidth(unsigned width, unsigned height) const
{
    if (baseUrl.isEmpty() || identifier.isEmpty())
        return {};
    return addHmacSha256SignatureToUrl(
        formatText("%@%@.jpg?t[]=thumbnail:width=%i,height=%i,fit=outbound", baseUrl, identifier, width, height));
}

QString QELImage::addHmacSha256SignatureToUrl(const QString& url)
{
    const QByteArray signature = QMessageAuthenticationCode::hash(
        url.toUtf8(), Settings::text("imageSigningKey").toUtf8(), QCryptographicHash::Sha256);
    // The signature covers the text exactly as passed in, and the token is joined with "&", so the
    // address must be complete and already have a query.
    return formatText("%@&accessToken=%@", url, hexadecimalString(signature));
}

QELPresizedImages::QELPresizedImages(std::vector<QELPresizedImage> images)
    : m_images(std::move(images))
    , m_ascending(m_images)
{
    // Stable, so variants of equal width keep the order they came in. The list starts as a copy of
    // m_images, which the class must therefore declare first.
    std::ranges::stable_sort(m_ascending, {}, &QELPresizedImage::width);
}

QELPresizedImages::QELPresizedImages(const QJsonArray& array)
    : QELPresizedImages(variantsFromJson(array))
{
}

const QELPresizedImage* QELPresizedImages::biggestImage() const
{
    return m_ascending.empty() ? nullptr : &m_ascending.back();
}

const QELPresizedImage* QELPresizedImages::bestFitImageForSize(unsigned width) const
{
    if (m_ascending.empty())
        return nullptr;
    // The narrowest variant at least as wide as wanted. With widths 300, 480 and 800, a wanted 400
    // finds 480, which is within 1.25 * 400 = 500.
    const auto above = std::ranges::lower_bound(m_ascending, width, {}, &QELPresizedImage::width);
    if (above != m_ascending.end() && above->width <= kWidestAcceptableFit * width)
        return &*above;
    // With the same variants, a wanted 350 rejects 480 (above 437.5) and then 300 (below 315), and
    // ends with the widest, 800. When even the first variant is too wide, there is nothing before
    // it to step back to, and it is returned.
    const auto below = above == m_ascending.begin() ? above : std::prev(above);
    return below->width >= kNarrowestAcceptableFit * width ? &*below : biggestImage();
}

QString QELPresizedImages::imageIdentifier() const
{
    return QELOfflineHelper::md5(biggestImage() ? biggestImage()->url : QString());
}

float QELPresizedImages::widthHeightAspect() const
{
    const QELPresizedImage* widest = biggestImage();
    return widest ? float(widest->width) / float(widest->height) : std::numeric_limits<float>::quiet_NaN();
}

QString QELPresizedImages::urlTextWithImageWidth(unsigned width) const
{
    const QELPresizedImage* variant = bestFitImageForSize(width);
    return variant ? variant->url : QString();
}

float QELPresizedImages::maxWidthForImageSize(Size) const { return biggestImage() ? float(biggestImage()->width) : 0; }

QELSingleURLImage::QELSingleURLImage(QUrl url)
    : m_url(std::move(url))
{
}

QString QELSingleURLImage::imageIdentifier() const { return QELOfflineHelper::md5HashForUrl(m_url); }

QString QELSingleURLImage::urlTextWithImageWidth(unsigned) const { return m_url.toString(QUrl::FullyEncoded); }

} // namespace lumora
