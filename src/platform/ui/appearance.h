// The look that the stylesheet gives to whole classes of views. Main thread only.
//
// A stylesheet is a JSON object with a record for each class, and named constants that values refer to with "$":
//
//     {
//         "constants": { "accent": "#c8102e" },
//         "classes": {
//             "QELLabelHomeHeader": {
//                 "qELTextColor": "$accent",                       a colour: #RGB, #RGBA, #RRGGBB or #RRGGBBAA
//                 "qELFont": { "font": "Inter-Medium", "size": 17 },  a font; the size may be left out
//                 "someSize": [0, 0.8],                            a size
//                 "someNumber": 2
//             }
//         }
//     }
#pragma once

#include "platform/base/color.h"
#include "platform/base/error.h"
#include "platform/base/geometry.h"
#include "platform/graphics/font.h"

#include <QMap>
#include <QStringList>

#include <variant>

namespace lumora {

using AppearanceValue = std::variant<Color, Font, Size, float>;

// The values recorded for exactly one class: `Appearance::of("QELLabelHomeMore").value<Font>("qELFont")`.
class Appearance final {
public:
    // The record lives as long as the process.
    static Appearance& of(const QString& className);
    // Empties every record.
    static void resetAll();

    // Nothing when none is recorded, or one of another type.
    template<typename T>
    std::optional<T> value(const QString& property) const
    {
        const auto found = m_values.constFind(property);
        const T* typed = found == m_values.constEnd() ? nullptr : std::get_if<T>(&*found);
        return typed ? std::optional(*typed) : std::nullopt;
    }
    void setValue(const QString& property, const AppearanceValue& value) { m_values.insert(property, value); }
    const QMap<QString, AppearanceValue>& values() const { return m_values; }

private:
    QMap<QString, AppearanceValue> m_values;
};

// Writes a stylesheet into the records. A faulty one is refused whole, with an error that names the place.
Result<void> applyStylesheet(const QByteArray& json);
Result<void> applyStylesheetFile(const QString& path);

// A view that takes values from the records of its class and its base classes as it enters a window.
class Styleable {
public:
    virtual ~Styleable() = default;

    // From the base class to the view's own, which wins: `return QELLabel::styleClasses() << "QELLabelHomeMore";`
    virtual QStringList styleClasses() const = 0;

protected:
    // Passes one recorded value to its setter. An override hands what it does not know to its base.
    virtual void setStyleValue(const QString& property, const AppearanceValue&) = 0;
    void applyAppearance();
};

} // namespace lumora
