/*
 * Picks how a publication's pages move and which page to show after a run is rebuilt. A store made
 * from a publication id reads the configuration once, in its constructor, turns the two names
 * found there into a kind through kKinds and keeps that kind for life. Choosing the page uses no
 * state of the store, just the new table and the old page.
 */
#include "screens/reader/scroller_store.h"

#include "core/foundation/collections.h"
#include "core/webservices/configuration/configuration_manager.h"
#include "platform/base/device.h"
#include "screens/reader/run/horizontal_kinds.h"
#include "screens/reader/run/two_axis_kinds.h"

namespace lumora {
namespace {

constexpr float kSmallPhoneHeight = 480;

template<typename Kind>
PageRunKindPtr makeKind()
{
    return std::make_shared<Kind>();
}

// Both names must match, as one alone does not decide: a horizontal "flat" occurs with three
// different vertical names.
constexpr struct {
    const char* horizontal;
    const char* vertical;
    PageRunKindPtr (*make)();
} kKinds[] = {
    {"flat", "disabled", makeKind<QELPageRunObjectHorizontalNoFx>},
    {"foldAllPages", "disabled", makeKind<QELPageRunObjectHorizontalFoldAllPages>},
    {"foldSubpages", "disabled", makeKind<QELPageRunObjectHorizontalFoldSubpages>},
    {"flat", "flat", makeKind<QELPageRunObjectTwoAxisNoFx>},
    {"cubic", "cards", makeKind<QELPageRunObjectTwoAxisKindGoblin>},
    {"flat", "fan", makeKind<QELPageRunObjectTwoAxisPlovexCards>},
    {"scale", "cubic", makeKind<QELPageRunObjectTwoAxisFlippingCards>},
};

PageRunKindPtr kindForPublication(const QString& publicationId)
{
    // Tested before the configuration is read, so a publication's own setting has no effect on a
    // phone of this height.
    if (!isTablet() && Device::screenSize().height == kSmallPhoneHeight)
        return makeKind<QELPageRunObjectHorizontalNoFx>();

    QELPublicationNavigationConfiguration navigation;
    // Without a configuration, or a result for the id, the values that `navigation` starts with
    // remain.
    if (const ConfigurationPtr configuration = QELConfigurationManager::configuration())
        navigation = configuration->publications.navigationConfigForPublicationId(publicationId).value_or(navigation);
    return QELArticlePageScrollerStoreSimple::pageRunKindFor(navigation.horizontal, navigation.vertical);
}

} // namespace

QELArticlePageScrollerStoreSimple::QELArticlePageScrollerStoreSimple(const QString& publicationId)
    : m_kind(kindForPublication(publicationId))
{
}

// The kind is not checked here, so the caller must pass one that is not null.
QELArticlePageScrollerStoreSimple::QELArticlePageScrollerStoreSimple(PageRunKindPtr kind)
    : m_kind(std::move(kind))
{
}

PageRunKindPtr QELArticlePageScrollerStoreSimple::pageRunKindFor(const QString& horizontal, const QString& vertical)
{
    for (const auto& kind : kKinds) {
        if (horizontal == kind.horizontal && vertical == kind.vertical)
            return kind.make();
    }
    return makeKind<QELPageRunObjectTwoAxisNoFx>();
}

QELPageRunObject QELArticlePageScrollerStoreSimple::newActivePathWhenUpdatingPageRunTable(
    const QELPageRunTable& table, const std::optional<QELPageRunObject>& current) const
{
    // front() needs a run with at least one page.
    if (!current)
        return table.objects().front();

    // Two sections may list one article, so the search spreads from where the reader was.
    const auto same = findClosestObject(table.objects(), current->page,
        [&](const QELPageRunObject& page) { return page.articleIdentifier == current->articleIdentifier; });
    // From index 5 in an article that now has three pages, the reader lands on index 2.
    return same ? table.pageRunObjectConstrainedToBounds(same->article, current->subpage)
                : table.pageRunObjectConstrainedToBounds(current->article, 0);
}

} // namespace lumora
