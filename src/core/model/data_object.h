// The base of everything that is read from a server's JSON, and the mapper that does the reading.
//
// A data object is a struct whose map() names its keys. It is shared as a pointer to const once it has been read, so
// any thread may use it. No key is required: a missing key, a null or a value of the wrong type leaves the member at
// its default.
//
//     struct QELBadge final : QELDataObject {
//         QString title;
//         void map(const JsonMapper& json) override { json.read("title", title); }
//     };
//     Result<std::shared_ptr<const QELBadge>> badge = dataObjectFromJsonData<QELBadge>(bytes);
#pragma once

#include "platform/base/color.h"
#include "platform/base/error.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace lumora {

inline constexpr const char* kJsonMapperErrorDomain = "JsonMapperErrorDomain";
enum class JsonMapperError { NotAnObject = 1, NotJson = 2 };

class JsonMapper;

struct QELDataObject {
    virtual ~QELDataObject() = default;

    // Fills the members from one JSON object and completes what follows from them.
    virtual void map(const JsonMapper&) = 0;

    // The class and the address, for log lines.
    QString description() const;
};

Result<QJsonObject> jsonObjectFromData(const QByteArray&);
Result<QJsonObject> jsonObjectFromValue(const QJsonValue&);

// Reads the members of one JSON object. A key may be a dotted path into nested objects.
class JsonMapper final {
public:
    explicit JsonMapper(QJsonObject object);

    const QJsonObject& object() const { return m_object; }
    // Undefined when the key is missing or a null lies on the path.
    QJsonValue value(const char* keyPath) const;
    bool has(const char* keyPath) const { return !value(keyPath).isUndefined(); }

    // A number becomes its text. A text that the JSON does not give stays null, which tells it from an empty one.
    void read(const char* keyPath, QString&) const;
    // Numbers may also come as texts, and booleans as numbers. Whole numbers are cut and kept within their range.
    void read(const char* keyPath, bool&) const;
    void read(const char* keyPath, int&) const;
    void read(const char* keyPath, unsigned&) const;
    void read(const char* keyPath, float&) const;
    void read(const char* keyPath, double&) const;
    void read(const char* keyPath, Color&) const;
    void read(const char* keyPath, QDateTime&) const;
    void read(const char* keyPath, QStringList&) const;
    void read(const char* keyPath, QJsonObject&) const;
    void read(const char* keyPath, QJsonArray&) const;

    template<class T>
    void read(const char* keyPath, std::optional<T>& member) const
    {
        if (has(keyPath))
            read(keyPath, member ? *member : member.emplace());
    }

    template<std::derived_from<QELDataObject> T>
    void read(const char* keyPath, std::shared_ptr<const T>& member) const
    {
        if (const auto object = nestedObject(keyPath))
            member = build<T>(*object);
    }

    // Elements that are not objects are left out.
    template<std::derived_from<QELDataObject> T>
    void read(const char* keyPath, std::vector<std::shared_ptr<const T>>& member) const
    {
        if (const auto objects = nestedObjects(keyPath)) {
            member.clear();
            for (const QJsonObject& object : *objects)
                member.push_back(build<T>(object));
        }
    }

    template<std::derived_from<QELDataObject> T>
    static std::shared_ptr<T> build(const QJsonObject& object)
    {
        auto result = std::make_shared<T>();
        result->map(JsonMapper(object));
        return result;
    }

private:
    std::optional<QJsonObject> nestedObject(const char* keyPath) const;
    std::optional<std::vector<QJsonObject>> nestedObjects(const char* keyPath) const;
    std::optional<double> number(const char* keyPath) const;

    QJsonObject m_object;
};

template<std::derived_from<QELDataObject> T>
Result<std::shared_ptr<const T>> dataObjectFromJsonObject(const QJsonValue& value)
{
    const auto object = jsonObjectFromValue(value);
    if (!object)
        return failure(object.error());
    return JsonMapper::build<T>(*object);
}

template<std::derived_from<QELDataObject> T>
Result<std::shared_ptr<const T>> dataObjectFromJsonData(const QByteArray& data)
{
    const auto object = jsonObjectFromData(data);
    if (!object)
        return failure(object.error());
    return JsonMapper::build<T>(*object);
}

} // namespace lumora
