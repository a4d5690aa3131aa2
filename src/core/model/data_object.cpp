/*
 * Turns JSON bytes or values into objects and copies their values into typed members. Each read
 * looks up a dotted path, checks or converts what it finds, and leaves the member alone if the
 * value is missing or of an unusable type. Numbers share one lenient conversion, and nested
 * objects and lists are handed to the header's templates, which build the data objects. Only input
 * that is no JSON object at all is an error; a bad member just logs a warning.
 */
#include "core/model/data_object.h"

#include "core/foundation/class_name.h"
#include "core/foundation/date_texts.h"
#include "core/foundation/string_operations.h"
#include "platform/base/log.h"

namespace lumora {

namespace {

Error mapperError(JsonMapperError code, const QString& reason)
{
    return {kJsonMapperErrorDomain, int(code), "Kunne ikke lese innholdet", reason, "Vennligst forsøk igjen"};
}

// Whether the value is there and of that type.
bool isUsable(const QJsonValue& value, QJsonValue::Type type, const char* keyPath)
{
    // A missing value is normal and stays silent. A null inside an array is not turned into
    // Undefined, so it is logged like other wrong types.
    if (value.type() != type && !value.isUndefined())
        LOG_WARNING("Skipping a value of the wrong type under \"%s\"", keyPath);
    return value.type() == type;
}

QJsonValue withNumberAsText(const QJsonValue& value)
{
    if (!value.isDouble())
        return value;
    // Whole numbers are read apart, since a long id has more digits than a double holds.
    const qint64 whole = value.toInteger();
    // Both sides round alike, so 9007199254740993 passes and keeps its last digit, which the
    // double would lose. For 1.5 toInteger() gives 0, the comparison fails, and the shortest
    // decimal text is used.
    if (double(whole) == value.toDouble())
        return QString::number(whole);
    return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
}

template<class Number>
void assignWithinRange(std::optional<double> value, Number& member)
{
    using Limits = std::numeric_limits<Number>;
    // The limit is applied before the cast because casting a double outside the range of an
    // integer type is undefined. For an int, 3000000000 becomes 2147483647; for an unsigned, -1
    // becomes 0. lowest() is used since min() of a floating type is its smallest positive value.
    if (value)
        member = Number(std::clamp<double>(*value, Limits::lowest(), Limits::max()));
}

} // namespace

QString QELDataObject::description() const
{
    // typeid of the dereferenced object names the derived class, not this base.
    return formatText("<%@ %@>", className(typeid(*this)), pointerAsString(this));
}

Result<QJsonObject> jsonObjectFromData(const QByteArray& data)
{
    QJsonParseError parseError;
    const auto document = QJsonDocument::fromJson(data, &parseError);
    if (document.isNull()) {
        Error error = mapperError(JsonMapperError::NotJson, "Innholdet er ikke gyldig JSON");
        // The parser's own code and message travel along as the cause.
        return failure(error.causedBy({kJsonMapperErrorDomain, parseError.error, parseError.errorString()}));
    }
    // Valid JSON with another root, such as an array, is passed on as an empty value and so fails
    // as NotAnObject, not as NotJson.
    return jsonObjectFromValue(document.isObject() ? QJsonValue(document.object()) : QJsonValue());
}

Result<QJsonObject> jsonObjectFromValue(const QJsonValue& value)
{
    if (!value.isObject())
        return failure(mapperError(JsonMapperError::NotAnObject, "Innholdet er ikke et JSON-objekt"));
    return value.toObject();
}

JsonMapper::JsonMapper(QJsonObject object)
    : m_object(std::move(object))
{
}

QJsonValue JsonMapper::value(const char* keyPath) const
{
    QJsonValue found = m_object;
    // A step into something that is no object finds an empty object, so the rest of the path ends
    // as Undefined without a check at each level. A key that itself contains a dot cannot be
    // reached.
    for (const QLatin1StringView key : QLatin1StringView(keyPath).tokenize(u'.'))
        found = found.toObject().value(key);
    return found.isNull() ? QJsonValue(QJsonValue::Undefined) : found;
}

void JsonMapper::read(const char* keyPath, QString& member) const
{
    const QJsonValue found = withNumberAsText(value(keyPath));
    if (!isUsable(found, QJsonValue::String, keyPath))
        return;
    member = found.toString();
    // An empty JSON text must not leave a null string, since null means that the key was not
    // given.
    if (member.isNull())
        member = "";
}

void JsonMapper::read(const char* keyPath, bool& member) const
{
    const QJsonValue found = value(keyPath);
    // The exact texts "true" and "false" come first, as number() would reject them. Otherwise 0
    // and "0" are false and other numbers true.
    if (found == "true" || found == "false")
        member = found == "true";
    else if (const auto asNumber = number(keyPath))
        member = *asNumber != 0;
}

void JsonMapper::read(const char* keyPath, int& member) const { assignWithinRange(number(keyPath), member); }

void JsonMapper::read(const char* keyPath, unsigned& member) const { assignWithinRange(number(keyPath), member); }

void JsonMapper::read(const char* keyPath, float& member) const { assignWithinRange(number(keyPath), member); }

void JsonMapper::read(const char* keyPath, double& member) const { assignWithinRange(number(keyPath), member); }

void JsonMapper::read(const char* keyPath, Color& member) const
{
    if (const QJsonValue found = value(keyPath); isUsable(found, QJsonValue::String, keyPath))
        member = Color::fromHexString(found.toString()).value_or(member);
}

void JsonMapper::read(const char* keyPath, QDateTime& member) const
{
    // Unlike a colour, a text that is no date replaces the member, with an invalid date.
    if (const QJsonValue found = value(keyPath); isUsable(found, QJsonValue::String, keyPath))
        member = dateWithISO8601String(found.toString());
}

void JsonMapper::read(const char* keyPath, QStringList& member) const
{
    const QJsonValue found = value(keyPath);
    if (!isUsable(found, QJsonValue::Array, keyPath))
        return;
    // Cleared only once an array is certain, so a missing key keeps the defaults while an empty
    // array empties the list. [1, "a", null] gives "1" and "a".
    member.clear();
    for (const QJsonValue element : found.toArray()) {
        if (const QJsonValue text = withNumberAsText(element); isUsable(text, QJsonValue::String, keyPath))
            member += text.toString();
    }
}

void JsonMapper::read(const char* keyPath, QJsonObject& member) const
{
    member = nestedObject(keyPath).value_or(member);
}

void JsonMapper::read(const char* keyPath, QJsonArray& member) const
{
    if (const QJsonValue found = value(keyPath); isUsable(found, QJsonValue::Array, keyPath))
        member = found.toArray();
}

std::optional<QJsonObject> JsonMapper::nestedObject(const char* keyPath) const
{
    const QJsonValue found = value(keyPath);
    return isUsable(found, QJsonValue::Object, keyPath) ? std::optional(found.toObject()) : std::nullopt;
}

// Nothing means that there is no array, and the caller keeps its list; an empty vector makes the
// caller empty it. Skipped elements close up, so positions may differ from the JSON.
std::optional<std::vector<QJsonObject>> JsonMapper::nestedObjects(const char* keyPath) const
{
    const QJsonValue found = value(keyPath);
    if (!isUsable(found, QJsonValue::Array, keyPath))
        return std::nullopt;
    std::vector<QJsonObject> objects;
    for (const QJsonArray elements = found.toArray(); const QJsonValue element : elements) {
        if (isUsable(element, QJsonValue::Object, keyPath))
            objects.push_back(element.toObject());
    }
    return objects;
}

std::optional<double> JsonMapper::number(const char* keyPath) const
{
    const QJsonValue found = value(keyPath);
    if (found.isBool())
        return found.toBool() ? 1 : 0;
    bool isNumericText = false;
    if (const double parsed = found.toString().toDouble(&isNumericText); isNumericText && std::isfinite(parsed))
        return parsed;
    return isUsable(found, QJsonValue::Double, keyPath) ? std::optional(found.toDouble()) : std::nullopt;
}

} // namespace lumora
