/*
 * Fills the records for issue summaries, covers and documents from JSON. QELIssue::map() runs the
 * summary's part first and then reads its own fields.
 */
#include "core/model/issue_summary.h"

#include "core/foundation/date_texts.h"

namespace lumora {

void QELIssueSummary::map(const JsonMapper& json)
{
    // Set before the reads, because afterwards they would overwrite the colours from the JSON. An
    // object that is mapped again also starts from the fallbacks, not from its old colours.
    primaryColor = fallbackColorForPrimaryColor();
    secondaryColor = fallbackColorForSecondaryColor();

    json.read("id", issueId);
    json.read("publicationId", publicationId);
    json.read("title", title);
    json.read("type", type);
    json.read("primaryColor", primaryColor);
    json.read("secondaryColor", secondaryColor);
    json.read("numArticles", numArticles);
    json.read("url", url);
    json.read("mainArticleId", mainArticleId);
    json.read("cover", cover);
    json.read("issueDate", issueDateString);
    json.read("liveStartDate", liveStartDateString);
    // Parsed from the texts read just above, which stay available beside the dates.
    issueDate = dateWithISO8601String(issueDateString);
    liveStartDate = dateWithISO8601String(liveStartDateString);
}

Color QELIssueSummary::fallbackColorForPrimaryColor() { return Color::hex(0x333333); }

Color QELIssueSummary::fallbackColorForSecondaryColor() { return Color::hex(0x175065); }

void QELCover::map(const JsonMapper& json)
{
    json.read("formatName", formatName);
    json.read("coverImage", coverImage);
}

void QELDocument::map(const JsonMapper& json)
{
    json.read("type", type);
    json.read("location", location);
    json.read("name", name);
    json.read("updated", updated);
    json.read("cacheOnCompile", cacheOnCompile);
}

} // namespace lumora
