/*
 * Builds the picture description from JSON, writes it to and reads it from a CBOR map, and renders
 * it as text. Reading starts at TQImageObject and works inward, with the list helpers handing each
 * element to its own type. encodeWithCoder fills a map that the caller owns, and createWithCoder
 * looks up the same keys, so the two have to change together. A missing or mistyped value becomes
 * a default rather than an error.
 */
#include "screens/gallery/ken_burns/image_object.h"

#include "core/model/data_object.h"
#include "platform/base/format.h"

#include <QCborArray>
#include <QCborMap>

namespace lumora {

namespace {

// The 0 set beforehand is the result whenever the mapper writes nothing.
float numberIn(const QJsonObject& dictionary, const char* key)
{
    float number = 0;
    JsonMapper(dictionary).read(key, number);
    return number;
}

template<typename T>
std::vector<T> listFromArray(const QJsonArray& array)
{
    std::vector<T> list;
    for (const QJsonValue element : array) {
        // Without this check a stray element would turn into an object full of defaults, for a
        // point an extra stop in the middle. [{"x": 5}, 7] gives one point, not two.
        if (element.isObject())
            list.push_back(T::createWithDictionary(element.toObject()));
    }
    return list;
}

// A missing key gives an undefined value, which the callers' conversions turn into 0, an empty
// text or an empty list.
QCborValue decode(const QCborMap& coder, const char* key) { return coder.value(QLatin1String(key)); }

float decodeFloat(const QCborMap& coder, const char* key) { return float(decode(coder, key).toDouble()); }

// Unlike listFromArray, this keeps the count of the array: an element that is not a map becomes an
// entry with default values.
template<typename T>
std::vector<T> decodeList(const QCborMap& coder, const char* key)
{
    std::vector<T> list;
    for (const QCborValue element : decode(coder, key).toArray())
        list.push_back(T::createWithCoder(element.toMap()));
    return list;
}

void encode(QCborMap& coder, const char* key, const QCborValue& value) { coder.insert(QLatin1String(key), value); }

// Each nested object gets a map of its own, since the elements of a list share their keys and
// would overwrite one another in a common one.
QCborMap archived(const auto& object)
{
    QCborMap coder;
    object.encodeWithCoder(coder);
    return coder;
}

void encodeList(QCborMap& coder, const char* key, const auto& list)
{
    QCborArray array;
    for (const auto& element : list)
        array.append(archived(element));
    encode(coder, key, array);
}

QString baseDescription(const char* className, const void* object)
{
    return QString::asprintf("<%s: %p>", className, object);
}

} // namespace

TQPointObject TQPointObject::createWithDictionary(const QJsonObject& dictionary)
{
    return {numberIn(dictionary, "x"), numberIn(dictionary, "y"), numberIn(dictionary, "z")};
}

TQPointObject TQPointObject::createWithCoder(const QCborMap& coder)
{
    return {decodeFloat(coder, "x"), decodeFloat(coder, "y"), decodeFloat(coder, "z")};
}

void TQPointObject::encodeWithCoder(QCborMap& coder) const
{
    encode(coder, "x", x);
    encode(coder, "y", y);
    encode(coder, "z", z);
}

TQAnimationObject TQAnimationObject::createWithDictionary(const QJsonObject& dictionary)
{
    // The values fill the fields in the order of their declaration. The duration passes through a
    // float here, whereas the archive keeps the full double. The key "timing-function" is spelled
    // differently in the archive.
    return {pointsFromArray(dictionary["points"].toArray()), dictionary["effect"].toString(),
        dictionary["timing-function"].toString(), numberIn(dictionary, "duration")};
}

std::vector<TQPointObject> TQAnimationObject::pointsFromArray(const QJsonArray& array)
{
    return listFromArray<TQPointObject>(array);
}

TQAnimationObject TQAnimationObject::createWithCoder(const QCborMap& coder)
{
    return {decodeList<TQPointObject>(coder, "points"), decode(coder, "effect").toString(),
        decode(coder, "timingFunction").toString(), decode(coder, "duration").toDouble()};
}

void TQAnimationObject::encodeWithCoder(QCborMap& coder) const
{
    encodeList(coder, "points", points);
    encode(coder, "effect", effect);
    encode(coder, "timingFunction", timingFunction);
    encode(coder, "duration", duration);
}

TQImageUrlObject TQImageUrlObject::createWithDictionary(const QJsonObject& dictionary)
{
    return {numberIn(dictionary, "width"), numberIn(dictionary, "height"), dictionary["url"].toString()};
}

TQImageUrlObject TQImageUrlObject::createWithCoder(const QCborMap& coder)
{
    return {decodeFloat(coder, "width"), decodeFloat(coder, "height"), decode(coder, "url").toString()};
}

void TQImageUrlObject::encodeWithCoder(QCborMap& coder) const
{
    encode(coder, "width", width);
    encode(coder, "height", height);
    encode(coder, "url", url);
}

QString TQImageUrlObject::description() const
{
    return formatText(
        "%@ {\n\twidth: %f\n\theight: %f\n\turl: %@\n}", baseDescription("TQImageUrlObject", this), width, height, url);
}

TQImageObject TQImageObject::createWithDictionary(const QJsonObject& dictionary)
{
    TQImageObject image{.imageUrls = parseImageUrls(dictionary["urls"])};
    // The animation stays unset unless there is an object for it, which keeps "no animation" apart
    // from an animation without points.
    if (const QJsonValue animation = dictionary["animation"]; animation.isObject())
        image.animation = TQAnimationObject::createWithDictionary(animation.toObject());
    return image;
}

std::vector<TQImageUrlObject> TQImageObject::parseImageUrls(const QJsonValue& urls)
{
    // Anything that is neither an object nor an array, such as a bare text, gives an empty list.
    return listFromArray<TQImageUrlObject>(urls.isObject() ? QJsonArray{urls} : urls.toArray());
}

// The size stays 0 by 0. TQImageViewHelper still finds the version, as it is the only one, but
// TQKenBurnsImageView will not move it.
TQImageObject TQImageObject::imageObjectWithUrl(const QString& url) { return {.imageUrls = {{.url = url}}}; }

TQImageObject TQImageObject::createWithCoder(const QCborMap& coder)
{
    TQImageObject image{.imageUrls = decodeList<TQImageUrlObject>(coder, "_imageUrls")};
    if (const QCborValue animation = decode(coder, "_animation"); animation.isMap())
        image.animation = TQAnimationObject::createWithCoder(animation.toMap());
    return image;
}

void TQImageObject::encodeWithCoder(QCborMap& coder) const
{
    encodeList(coder, "_imageUrls", imageUrls);
    // Leaving the key out is what lets createWithCoder restore an unset animation, so that the
    // copy compares equal.
    if (animation)
        encode(coder, "_animation", archived(*animation));
}

QString TQImageObject::description() const
{
    QStringList versions;
    for (const TQImageUrlObject& version : imageUrls)
        versions << version.description();
    // The animation appears only as a type name and an address. Its points are not printed.
    return formatText("%@ {\n\timageUrls: (%@)\n\tanimation: %@\n}", baseDescription("TQImageObject", this),
        versions.join(", "), animation ? baseDescription("TQAnimationObject", &*animation) : QString("(null)"));
}

} // namespace lumora
