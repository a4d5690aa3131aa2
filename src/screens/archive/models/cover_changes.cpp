/*
 * Compares two lists of covers in one pass and yields the places to delete and insert, or nothing
 * when only a full reload will do. The shorter list is matched in order against the longer,
 * whichever is the newer, and the two results are swapped at the end to fit the direction.
 */
#include "screens/archive/models/cover_changes.h"

namespace lumora {

namespace {

using Cover = QELIssueGroupViewModel;

bool isSameIssue(const Cover& a, const Cover& b)
{
    // An empty id matches nothing, not even another empty one, so the blank cover of a publication
    // without issues is never carried over.
    return !a.issueId.isEmpty() && a.issueId == b.issueId && a.publicationId == b.publicationId;
}

bool looksTheSame(const Cover& a, const Cover& b)
{
    const auto picture = [](const Cover& cover) { return cover.coverImage ? cover.coverImage->imageIdentifier() : ""; };
    return a.title == b.title && a.numberOfArticles == b.numberOfArticles && picture(a) == picture(b);
}

} // namespace

std::optional<CoverChanges> changesBetweenCoverLists(
    const CoverList& before, const CoverList& after, const std::function<bool(IndexPath)>& hasOwnKindOfCell)
{
    if (before.empty() || before.size() == after.size())
        return std::nullopt;

    const bool grows = after.size() > before.size();
    const CoverList& shorter = grows ? before : after;
    const CoverList& longer = grows ? after : before;

    // The shorter list must lie within the longer in the same order, or cells would stay on the wrong issues.
    std::vector<IndexPath> leftOfShorter;
    std::vector<IndexPath> leftOfLonger;
    int matched = 0;
    // From [A, B] to [N, A, B], N matches nothing and is inserted at 0, while A and B keep their
    // cells. If place 0 has its own kind of cell, A is also deleted at 0 and inserted at 1.
    for (int index = 0; index < std::ssize(longer); ++index) {
        if (matched == std::ssize(shorter) || !isSameIssue(*shorter[matched], *longer[index])) {
            leftOfLonger.push_back({0, index});
            continue;
        }
        if (hasOwnKindOfCell({0, matched}) || hasOwnKindOfCell({0, index})
            || !looksTheSame(*shorter[matched], *longer[index])) {
            leftOfShorter.push_back({0, matched});
            leftOfLonger.push_back({0, index});
        }
        ++matched;
    }
    // Some cover of the shorter list found no partner in order, so covers were replaced or moved,
    // not just added or removed.
    if (matched < std::ssize(shorter))
        return std::nullopt;
    return grows ? CoverChanges{leftOfShorter, leftOfLonger} : CoverChanges{leftOfLonger, leftOfShorter};
}

} // namespace lumora
