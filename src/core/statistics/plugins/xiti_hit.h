// One hit for the XiTi service. It goes to the setting "xitiAddress", for the site "xitiSiteId".
#pragma once

#include "core/statistics/plugins/tracking.h"

namespace lumora {

class XiTiHit final {
public:
    void setLevel2(const QString& level2) { m_parameters["s2"] = level2; }
    void setPage(const QString& name) { m_parameters["p"] = name; }
    void setPageId(const QString& pageId, const QString& chapter, const QString& date);
    void setVisitor(const QString& visitorId, const QString& category);
    void setActionClick(const QString& level2, const QString& name);

    // Does nothing without an address.
    void send() const;

private:
    HitParameters m_parameters;
};

} // namespace lumora
