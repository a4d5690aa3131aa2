// Fonts: a face at a size in points. Sizes may be fractional, and a font may be made and used on any thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumora {

class FontFace;

class Font final {
public:
    static constexpr float defaultSize = 12;

    // The system face at the default size.
    Font();

    static Font system(float size);
    static Font boldSystem(float size);

    // A face is named by its family and style without spaces: "Inter-Light", "CharisSIL-Bold". A family's name alone
    // means its regular face. Gives nothing when no such face is bundled, registered or installed.
    static std::optional<Font> named(const QString& fontName, float size);

    // Reading the bundled faces takes several milliseconds, so a program can have a worker read them as soon as its
    // QGuiApplication exists, and the first use of a font waits for that. Otherwise that use reads them.
    static void registerBundledFacesInBackground();

    // Make the faces of a font file available by name. They answer false for what is no font.
    static bool registerFile(const QString& path);
    static bool registerData(const QByteArray& data);

    static QStringList familyNames();
    static QStringList fontNamesForFamily(const QString& familyName);

    const QString& familyName() const;
    float pointSize() const { return m_size; }
    Font withSize(float size) const { return {*m_face, size}; }

    // Distances from the baseline, both positive.
    float ascent() const;
    float descent() const;
    float leading() const;
    float lineHeight() const { return ascent() + descent() + leading(); }

    const FontFace& face() const { return *m_face; }

    bool operator==(const Font&) const = default;

private:
    Font(const FontFace& face, float size)
        : m_face(&face)
        , m_size(size)
    {
    }

    const FontFace* m_face; // Faces live as long as the process.
    float m_size;
};

} // namespace lumora
