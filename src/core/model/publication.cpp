/*
 * Reads a publication, its issue list and its cache purge strategy from JSON.
 */
#include "core/model/publication.h"

namespace lumora {

void QELCachePurgeStrategy::map(const JsonMapper& json)
{
    json.read("type", type);
    json.read("startThresholdMinutes", startThresholdMinutes);
}

// This test and the next compare the exact text, case included, so another type gives false in
// both.
bool QELCachePurgeStrategy::isPurgeByIssue() const { return type == "byIssue"; }

bool QELCachePurgeStrategy::isPurgeByArticle() const { return type == "byArticle"; }

void QELPublication::map(const JsonMapper& json)
{
    json.read("id", publicationId);
    json.read("title", title);
    json.read("issues", issues);
    json.read("cachePurgeStrategy", cachePurgeStrategy);
}

} // namespace lumora
