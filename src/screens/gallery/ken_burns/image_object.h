// Describes a Ken Burns picture: the sizes in which it is offered, and the points that the view moves through.
//
//     {"urls": [{"width": 1024, "height": 768, "url": "..."}],
//      "animation": {"duration": 6, "points": [{"x": 0, "y": 0, "z": 10}, {"x": 20, "y": -10, "z": 45}]}}
//
// Every member is optional. A number may come as a text, any other value in its place reads as 0, and elements of a
// list that are not objects are left out. The archive form is a CBOR map with keys of its own.
#pragma once

#include "platform/base/geometry.h"

#include <QString>

#include <optional>
#include <vector>

class QCborMap;
class QJsonArray;
class QJsonObject;
class QJsonValue;

namespace lumora {

struct TQPointObject {
    // How far the picture is moved right and down from the middle, in percent of its size. It stops at its edges.
    float x = 0;
    float y = 0;
    // At 0 the picture just fits the view, at 50 it is twice that and at -100 half. It has to stay below 100.
    float z = 0;

    static TQPointObject createWithDictionary(const QJsonObject&);
    static TQPointObject createWithCoder(const QCborMap&);
    void encodeWithCoder(QCborMap&) const;

    bool operator==(const TQPointObject&) const = default;
};

struct TQAnimationObject {
    std::vector<TQPointObject> points;
    // These two are kept for the caller. The view always moves at constant speed.
    QString effect;
    QString timingFunction;
    // Seconds from one point to the next.
    double duration = 0;

    static TQAnimationObject createWithDictionary(const QJsonObject&);
    static std::vector<TQPointObject> pointsFromArray(const QJsonArray&);
    static TQAnimationObject createWithCoder(const QCborMap&);
    void encodeWithCoder(QCborMap&) const;

    bool operator==(const TQAnimationObject&) const = default;
};

struct TQImageUrlObject {
    // In pixels.
    float width = 0;
    float height = 0;
    QString url;

    static TQImageUrlObject createWithDictionary(const QJsonObject&);
    static TQImageUrlObject createWithCoder(const QCborMap&);
    void encodeWithCoder(QCborMap&) const;

    Size imageAspect() const { return {width, height}; }
    QString description() const;

    bool operator==(const TQImageUrlObject&) const = default;
};

struct TQImageObject {
    std::vector<TQImageUrlObject> imageUrls;
    std::optional<TQAnimationObject> animation;

    static TQImageObject createWithDictionary(const QJsonObject&);
    // One object counts as a list of one.
    static std::vector<TQImageUrlObject> parseImageUrls(const QJsonValue&);
    // Of unknown size, and with no animation.
    static TQImageObject imageObjectWithUrl(const QString&);
    static TQImageObject createWithCoder(const QCborMap&);
    void encodeWithCoder(QCborMap&) const;

    // The size of the last version, which need not be the largest.
    Size imageAspect() const { return imageUrls.empty() ? Size{} : imageUrls.back().imageAspect(); }
    QString description() const;

    bool operator==(const TQImageObject&) const = default;
};

} // namespace lumora
