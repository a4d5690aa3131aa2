/*
 * Collects the parameters of one hit in a map, where setting one again replaces its value, and
 * passes them on to the shared hit functions.
 */
#include "core/statistics/plugins/xiti_hit.h"

#include "platform/base/settings.h"

namespace lumora {

void XiTiHit::setPageId(const QString& pageId, const QString& chapter, const QString& date)
{
    m_parameters["pid"] = pageId;
    m_parameters["pchap"] = chapter;
    m_parameters["pidt"] = date;
}

void XiTiHit::setVisitor(const QString& visitorId, const QString& category)
{
    m_parameters["an"] = visitorId;
    m_parameters["ac"] = category;
}

void XiTiHit::setActionClick(const QString& level2, const QString& name)
{
    setLevel2(level2);
    setPage(name);
    m_parameters["clic"] = "A";
}

void XiTiHit::send() const
{
    // The site and the address are read here, so a hit that has waited goes out under the settings
    // of that moment.
    HitParameters parameters = m_parameters;
    parameters["s"] = Settings::text("xitiSiteId");
    sendHit("XiTi", hitUrl(Settings::text("xitiAddress"), parameters));
}

} // namespace lumora
