/*
 * Turns the JSON text of a stylesheet into typed values and keeps them in one process-wide map
 * from class name to record. Parsing fills a map of its own, and the shared one is written only
 * once the whole text has been accepted, so a refused sheet changes nothing. Applying a sheet
 * merges it into what is there: properties that it does not mention keep their values until
 * resetAll(). A view gathers the records of its class chain into one map before it calls its
 * setters.
 */
#include "platform/ui/appearance.h"

#include "platform/base/log.h"
#include "platform/base/never_destroyed.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <map>

namespace lumora {
namespace {

using Records = std::map<QString, Appearance>;

// std::map leaves its nodes in place as it grows, so a reference from Appearance::of() stays good
// when more classes are added.
Records& records() { return neverDestroyed<Records>(); }

tl::unexpected<Error> refusal(const QString& reason)
{
    return failure({.domain = "Stylesheet", .code = 1, .description = reason});
}

// A face that is not installed is no reason to leave the whole app unstyled.
Font fontFrom(const QJsonObject& object)
{
    constexpr double kDefaultSize = 17;
    const QString name = object["font"].toString();
    const auto size = float(object["size"].toDouble(kDefaultSize));
    if (const auto font = Font::named(name, size))
        return *font;
    LOG_WARNING("The stylesheet names a face that is not installed: %@", name);
    return Font::system(size);
}

std::optional<AppearanceValue> valueFrom(QJsonValue json, const QJsonObject& constants)
{
    // A "$" is looked up once and not followed further. A missing name gives an undefined value,
    // and a constant that reads "$other" stays text, so both match none of the forms below and are
    // refused.
    if (json.toString().startsWith(u'$'))
        json = constants[json.toString().mid(1)];

    if (json.isDouble())
        return float(json.toDouble());
    if (json.toString().startsWith(u'#'))
        return Color::fromHexString(json.toString());
    // toArray() and toObject() give empty results for other types, so a value that does not fit
    // falls through to the next test.
    if (const QJsonArray pair = json.toArray(); pair.size() == 2 && pair[0].isDouble() && pair[1].isDouble())
        return Size{float(pair[0].toDouble()), float(pair[1].toDouble())};
    if (const QJsonObject object = json.toObject(); object["font"].isString())
        return fontFrom(object);
    return std::nullopt;
}

Result<Records> parse(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(json, &error).object();
    if (error.error != QJsonParseError::NoError)
        return refusal(QString("%1 at byte %2").arg(error.errorString()).arg(error.offset));
    if (!root["classes"].isObject())
        return refusal("There is no \"classes\" object");

    const QJsonObject constants = root["constants"].toObject();
    const QJsonObject classes = root["classes"].toObject();
    Records parsed;
    for (const QString& className : classes.keys()) {
        if (!classes[className].isObject())
            return refusal(className + " is no object");
        const QJsonObject properties = classes[className].toObject();
        for (const QString& property : properties.keys()) {
            const auto value = valueFrom(properties[property], constants);
            if (!value)
                return refusal(className + "." + property + " is no colour, font, size or number");
            parsed[className].setValue(property, *value);
        }
    }
    return parsed;
}

} // namespace

Appearance& Appearance::of(const QString& className) { return records()[className]; }

void Appearance::resetAll()
{
    // Empties the records in place, since clearing the map would leave references from of()
    // dangling.
    for (auto& [className, record] : records())
        record = {};
}

Result<void> applyStylesheet(const QByteArray& json)
{
    return parse(json).map([](const Records& parsed) {
        for (const auto& [className, record] : parsed) {
            for (const auto& [property, value] : record.values().asKeyValueRange())
                Appearance::of(className).setValue(property, value);
        }
    });
}

Result<void> applyStylesheetFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refusal(path + ": " + file.errorString());
    return applyStylesheet(file.readAll());
}

void Styleable::applyAppearance()
{
    // Later classes overwrite earlier ones here. With {a: 1, b: 2} in the base and {b: 3} in the
    // view's own class, the setter gets a = 1 and b = 3, and never sees b = 2.
    QMap<QString, AppearanceValue> values;
    for (const QString& className : styleClasses())
        values.insert(Appearance::of(className).values());
    for (const auto& [property, value] : values.asKeyValueRange())
        setStyleValue(property, value);
}

} // namespace lumora
