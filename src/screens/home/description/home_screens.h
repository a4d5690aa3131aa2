// The publisher's description of the start page: named screens, each with its views in the order they are laid out.
#pragma once

#include "core/model/data_object.h"

namespace lumora {

enum class HomeScreenViewType { CoverFlow = 0, Edition = 1, Articles = 2, PDF = 3, Issue = 4, Unknown = 5 };

// The keys of a view's "viewLayout".
inline constexpr const char* kHomeLayoutTablet = "tablet";
inline constexpr const char* kHomeLayoutMobile = "mobile";
const char* homeLayoutKeyForDevice();

struct QELHomeScreenViewObject final : QELDataObject {
    QString viewType;
    QJsonObject viewLayout;
    QJsonObject viewParams;

    void map(const JsonMapper&) override;

    // The share of the screen's width that the view takes on that device; 0 when none is given.
    float widthFor(const char* deviceKey) const;
    // One of "headerText", "moreButtonText", "pubId" and "issueId"; empty when it is missing.
    QString parameter(const char* name) const;
};
using HomeScreenViewObjectPtr = std::shared_ptr<const QELHomeScreenViewObject>;

// The same entry with its kind resolved.
struct QELHomeScreenViewDO {
    HomeScreenViewType viewType = HomeScreenViewType::Unknown;
    QJsonObject viewLayout;
    QJsonObject viewParams;

    static QELHomeScreenViewDO createWithJSONData(const QJsonObject&);
    // Names are case-sensitive.
    static HomeScreenViewType typeForString(const QString&);

    // The share of the width on this device.
    float width() const;
};

struct QELHomeScreen final : QELDataObject {
    std::vector<HomeScreenViewObjectPtr> views;
    // The name under which the screen stands in the description.
    QString screenName;

    void map(const JsonMapper&) override;
};

struct QELHomeScreens;
using HomeScreensPtr = std::shared_ptr<const QELHomeScreens>;

struct QELHomeScreens final : QELDataObject {
    std::vector<std::shared_ptr<const QELHomeScreen>> homeScreens;
    // Why a member was left out of the list, if one was.
    std::optional<Error> screenError;

    // Lists the screens in the order of the text. The first is the one that is shown.
    static Result<HomeScreensPtr> fromData(const QByteArray&);

    // A parsed object has lost that order, so this lists them by name.
    void map(const JsonMapper&) override;
};

} // namespace lumora
