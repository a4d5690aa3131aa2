/*
 * Reads article summaries from JSON: the article, its formats, and each format's card with badges
 * and pictures in several aspect ratios. Nested objects are built by the mapper through their own
 * map() methods. The lookups afterwards choose a format or a picture set and answer null when
 * nothing fits.
 */
#include "core/model/article_summary.h"

#include "core/foundation/date_texts.h"
#include "core/model/named_formats.h"
#include "platform/base/device.h"

namespace lumora {

QString deviceArticleFormat() { return isTablet() ? "ipad_landscape" : "iphone"; }

void QELBadge::map(const JsonMapper& json)
{
    json.read("type", type);
    json.read("title", title);
}

void QELArticleCardPresentation::map(const JsonMapper& json)
{
    json.read("title", title);
    json.read("preamble", preamble);
    json.read("commentSource", commentSource);
    json.read("style", style);
    json.read("layout", layout);
    json.read("badges", badges);

    // The sets are read as a plain object because their aspect keys are data, not fixed names.
    // Each key gets a non-null pointer, even if its value is no array; hasAnyPresizedImages()
    // relies on that.
    QJsonObject sets;
    json.read("imagesPreSized", sets);
    for (auto set = sets.constBegin(); set != sets.constEnd(); ++set)
        imagesPreSized.insert(set.key(), std::make_shared<QELPresizedImages>(set.value().toArray()));
}

bool QELArticleCardPresentation::hasAnyPresizedImagesWithKey(const QString& aspectKey) const
{
    // A missing key gives a null pointer here, so it must be checked before the images are asked
    // for.
    const PresizedImagesPtr set = imagesPreSized.value(aspectKey);
    return set && !set->images().empty();
}

bool QELArticleCardPresentation::hasAnyPresizedImages() const
{
    return std::ranges::any_of(imagesPreSized, [](const PresizedImagesPtr& set) { return !set->images().empty(); });
}

void QELCafSummary::map(const JsonMapper& json)
{
    json.read("title", title);
    json.read("formatName", formatName);
    json.read("shareUrl", shareUrl);
    json.read("excerpt", excerpt);
    json.read("updated", updatedString);
    json.read("created", createdString);
    json.read("numberOfPages", numberOfPages);
    json.read("numberOfAssets", numberOfAssets);
    json.read("metaArticleCardPresentation", cardPresentation);
    json.read("coverImage", coverImage);
    // Derived from the two texts, so this has to follow their reads.
    updated = dateWithISO8601String(updatedString);
    created = dateWithISO8601String(createdString);
}

PresizedImagesPtr QELCafSummary::cardImages() const
{
    // This covers a missing card, a missing set and an empty one, so a caller that gets a set can
    // count on at least one picture.
    if (!cardPresentation || !cardPresentation->hasAnyPresizedImagesWithKey(kCardImageAspectKey))
        return nullptr;
    return cardPresentation->imagesPreSized.value(kCardImageAspectKey);
}

void QELArticleSummary::map(const JsonMapper& json)
{
    json.read("articleId", articleId);
    json.read("access", access);
    formats = readNamedFormats<QELCafSummary>(json, formatError);
}

// Takes the first format in the list, whatever its name.
CafSummaryPtr QELArticleSummary::anyFormat() const { return formats.empty() ? nullptr : formats.front(); }

CafSummaryPtr QELArticleSummary::formatForKey(const QString& formatName) const
{
    return formatNamed(formats, formatName);
}

} // namespace lumora
