/*
 * Turns the JSON of the description into screens and their views. fromData() parses the bytes and
 * lets the map() methods build the objects, then scans the raw text a second time to put the
 * screens in the order in which they were written. That scan is needed because a QJsonObject keeps
 * its members sorted by key. Layouts and parameters stay as JSON and are read when asked for.
 */
#include "screens/home/description/home_screens.h"

#include "platform/base/device.h"

#include <QJsonDocument>

namespace lumora {

namespace {

constexpr const char* kScreensKey = "homeScreens";

float widthInLayout(const QJsonObject& layout, const char* deviceKey)
{
    float width = 0;
    JsonMapper(layout[QLatin1String(deviceKey)].toObject()).read("width", width);
    return width;
}

// The names in the top-level member `parent`, as they follow one another in `json`, which must be well-formed.
QStringList memberNamesInTextOrder(const QByteArray& json, const QString& parent)
{
    QStringList names;
    QByteArray lastString;
    bool isInParent = false;
    int depth = 0;
    // In {"homeScreens":{"b":{"views":[]},"a":{}}} the colon after "homeScreens" comes at depth 1
    // and opens the parent. Those after "b" and "a" come at depth 2 and give the names, and the
    // one after "views", at depth 3, is passed over.
    for (qsizetype at = 0; at < json.size(); ++at) {
        const char character = json[at];
        if (character == '"') {
            const qsizetype start = at++;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // string. Braces and colons inside strings are skipped here and cannot upset the
            // depth.
            while (at < json.size() && json[at] != '"')
                at += json[at] == '\\' ? 2 : 1;
            lastString = json.mid(start, at - start + 1);
        } else if (character == '{' || character == '[') {
            ++depth;
        } else if (character == '}' || character == ']') {
            --depth;
        } else if (character == ':' && depth <= 2) {
            // Wrapped in an array, the string is a document that Qt can parse, which resolves its
            // escapes as in the keys of the parsed object.
            const QString name = QJsonDocument::fromJson('[' + lastString + ']').array().at(0).toString();
            if (depth == 1)
                isInParent = name == parent;
            else if (isInParent)
                names << name;
        }
    }
    return names;
}

} // namespace

const char* homeLayoutKeyForDevice() { return isTablet() ? kHomeLayoutTablet : kHomeLayoutMobile; }

void QELHomeScreenViewObject::map(const JsonMapper& json)
{
    json.read("viewType", viewType);
    json.read("viewLayout", viewLayout);
    json.read("viewParams", viewParams);
}

float QELHomeScreenViewObject::widthFor(const char* deviceKey) const { return widthInLayout(viewLayout, deviceKey); }

QString QELHomeScreenViewObject::parameter(const char* name) const
{
    QString text;
    JsonMapper(viewParams).read(name, text);
    return text;
}

QELHomeScreenViewDO QELHomeScreenViewDO::createWithJSONData(const QJsonObject& json)
{
    const auto entry = JsonMapper::build<QELHomeScreenViewObject>(json);
    return {typeForString(entry->viewType), entry->viewLayout, entry->viewParams};
}

HomeScreenViewType QELHomeScreenViewDO::typeForString(const QString& name)
{
    using enum HomeScreenViewType;
    for (const auto& [known, type] : {std::pair{"articlecoverflow", CoverFlow}, {"editionview", Edition},
             {"articleview", Articles}, {"pdfview", PDF}, {"issueview", Issue}}) {
        if (name == QLatin1String(known))
            return type;
    }
    return Unknown;
}

float QELHomeScreenViewDO::width() const { return widthInLayout(viewLayout, homeLayoutKeyForDevice()); }

void QELHomeScreen::map(const JsonMapper& json)
{
    json.read("views", views);
    json.read("screenName", screenName);
}

void QELHomeScreens::map(const JsonMapper& json)
{
    const QJsonObject members = json.value(kScreensKey).toObject();
    for (const QString& name : members.keys()) {
        const auto object = jsonObjectFromValue(members[name]);
        if (!object) {
            // A bad member costs just its own screen. If several are bad, the error of the last
            // one stays.
            screenError = object.error();
            continue;
        }
        const auto screen = JsonMapper::build<QELHomeScreen>(*object);
        // The key replaces any "screenName" inside the member, since fromData() sorts by looking
        // this name up among the keys.
        screen->screenName = name;
        homeScreens.push_back(screen);
    }
}

Result<HomeScreensPtr> QELHomeScreens::fromData(const QByteArray& data)
{
    const auto object = jsonObjectFromData(data);
    if (!object)
        return failure(object.error());
    const auto description = JsonMapper::build<QELHomeScreens>(*object);
    const QStringList order = memberNamesInTextOrder(data, kScreensKey);
    // With "b" written before "a", map() lists a, b; their places in the text are 1 and 0, so the
    // sort gives b, a.
    std::stable_sort(description->homeScreens.begin(), description->homeScreens.end(),
        [&](const auto& a, const auto& b) { return order.indexOf(a->screenName) < order.indexOf(b->screenName); });
    return description;
}

} // namespace lumora
