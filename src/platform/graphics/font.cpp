/*
 * Turns font names into shared faces and pairs each face with a size. A registry made on first use
 * takes over the bundled font files, either from a background job or by reading them itself, and
 * then keeps one face for each full name under its mutex. The handover has a mutex of its own, so
 * a job can be queued before the registry exists. Names are compared with their spaces removed,
 * against the families and styles that Qt's font database lists.
 */
#include "platform/graphics/font.h"

#include "platform/base/folders.h"
#include "platform/base/queue.h"
#include "platform/graphics/font_face.h"

#include <QDir>
#include <QFontDatabase>

#include <future>
#include <map>
#include <memory>
#include <mutex>

namespace lumora {

namespace {

const QString regularStyle = QStringLiteral("Regular");

QString withoutSpaces(QString text) { return text.remove(u' '); }

QString faceName(const QString& family, const QString& style)
{
    return withoutSpaces(family) + u'-' + withoutSpaces(style);
}

// The canonical paths of the files that were registered.
QSet<QString> registerBundledFaces()
{
    QSet<QString> files;
    for (const QFileInfo& file :
        QDir(resourceFolder()).entryInfoList({"*.otf", "*.ttf"}, QDir::Files | QDir::CaseSensitive)) {
        const QString path = file.canonicalFilePath();
        // The canonical path is empty for a dangling link, and Qt answers a negative number for a
        // file it cannot use.
        if (!path.isEmpty() && QFontDatabase::addApplicationFont(path) >= 0)
            files.insert(path);
    }
    return files;
}

struct BundledFaces {
    std::mutex mutex;
    std::optional<std::future<QSet<QString>>> pending;
    // Set once the files have been asked for. A job queued after that would register them a second
    // time.
    bool isTaken = false;
};

BundledFaces& bundledFaces()
{
    static auto* faces = new BundledFaces;
    return *faces;
}

QSet<QString> takeBundledFaces()
{
    BundledFaces& faces = bundledFaces();
    std::unique_lock lock(faces.mutex);
    faces.isTaken = true;
    // The future is moved out under the lock but waited for without it, so a late call to
    // registerBundledFacesInBackground() returns at once instead of waiting for the disk.
    auto pending = std::exchange(faces.pending, std::nullopt);
    lock.unlock();
    return pending ? pending->get() : registerBundledFaces();
}

class FaceRegistry final {
public:
    // Never destroyed: a worker may still be drawing text while the process ends.
    static FaceRegistry& instance()
    {
        static auto* registry = new FaceRegistry;
        return *registry;
    }

    const FontFace* find(const QString& name)
    {
        const QString family = name.section(u'-', 0, 0);
        // Everything after the first hyphen is the style: "Charis SIL-Bold Italic" becomes
        // "CharisSIL-BoldItalic", and "Inter" becomes "Inter-Regular".
        const QString style = name.contains(u'-') ? name.section(u'-', 1) : regularStyle;
        const QString fullName = faceName(family, style);

        std::lock_guard lock(m_mutex);
        if (const auto found = m_faces.find(fullName); found != m_faces.end())
            return found->second.get();
        // A miss is not remembered, so a name that fails now can succeed after its file has been
        // registered.
        auto face = lookUp(withoutSpaces(family), fullName);
        return face ? m_faces.emplace(fullName, std::move(face)).first->second.get() : nullptr;
    }

    // Text must show even where the bundled fonts are missing, so Qt is left to substitute for these.
    const FontFace& systemFace(const QString& style)
    {
        const QString family = QStringLiteral("Inter");
        const QString name = faceName(family, style);
        if (const FontFace* face = find(name))
            return *face;
        // The mutex is not recursive, so find() must have returned before this. Another thread may
        // have added the name in between; emplace then keeps that face, and pointers already given
        // out stay valid.
        std::lock_guard lock(m_mutex);
        return *m_faces.emplace(name, std::make_unique<FontFace>(name, family, style)).first->second;
    }

    bool registerFile(const QString& path)
    {
        std::lock_guard lock(m_mutex);
        // The canonical path makes links to one file count as one. It is empty for a missing file,
        // and an empty path is never stored in m_files.
        const QString file = QFileInfo(path).canonicalFilePath();
        if (m_files.contains(file))
            return true;
        if (file.isEmpty() || QFontDatabase::addApplicationFont(file) < 0)
            return false;
        m_files.insert(file);
        return true;
    }

private:
    FaceRegistry()
        : m_files(takeBundledFaces())
    {
    }

    static std::unique_ptr<FontFace> lookUp(const QString& bareFamily, const QString& name)
    {
        for (const QString& family : QFontDatabase::families()) {
            // Qt adds " [foundry]" to a family that several foundries offer.
            const QString plainFamily = family.section(QStringLiteral(" ["), 0, 0);
            if (withoutSpaces(plainFamily) != bareFamily)
                continue;
            for (const QString& style : QFontDatabase::styles(family)) {
                // The whole name is compared, with upper and lower case distinct.
                if (faceName(plainFamily, style) == name)
                    return std::make_unique<FontFace>(name, plainFamily, style);
            }
        }
        return nullptr;
    }

    // Guards both the faces and the files.
    std::mutex m_mutex;
    std::map<QString, std::unique_ptr<FontFace>> m_faces;
    QSet<QString> m_files;
};

} // namespace

Font::Font()
    : Font(system(defaultSize))
{
}

Font Font::system(float size)
{
    // Looked up once; later calls skip the registry and its lock.
    static const FontFace& face = FaceRegistry::instance().systemFace(regularStyle);
    return {face, size};
}

Font Font::boldSystem(float size)
{
    static const FontFace& face = FaceRegistry::instance().systemFace(QStringLiteral("Bold"));
    return {face, size};
}

std::optional<Font> Font::named(const QString& fontName, float size)
{
    if (const FontFace* face = FaceRegistry::instance().find(fontName))
        return Font(*face, size);
    return std::nullopt;
}

void Font::registerBundledFacesInBackground()
{
    BundledFaces& faces = bundledFaces();
    const std::lock_guard lock(faces.mutex);
    if (faces.isTaken || faces.pending)
        return;
    // A promise can only be moved, so the job holds it through a shared pointer and stays
    // copyable.
    auto registered = std::make_shared<std::promise<QSet<QString>>>();
    faces.pending = registered->get_future();
    backgroundQueue().async([registered] { registered->set_value(registerBundledFaces()); });
}

bool Font::registerFile(const QString& path) { return FaceRegistry::instance().registerFile(path); }

bool Font::registerData(const QByteArray& data) { return QFontDatabase::addApplicationFontFromData(data) >= 0; }

QStringList Font::familyNames()
{
    // Making the registry registers the bundled faces, which must happen before Qt is asked for
    // its list.
    FaceRegistry::instance();
    return QFontDatabase::families();
}

QStringList Font::fontNamesForFamily(const QString& familyName)
{
    FaceRegistry::instance();
    QStringList names;
    for (const QString& style : QFontDatabase::styles(familyName))
        names.append(faceName(familyName.section(QStringLiteral(" ["), 0, 0), style));
    return names;
}

const QString& Font::familyName() const { return m_face->family(); }

// Metrics are fractions of the size: an ascent of 0.98 at 12 points gives 11.76.
float Font::ascent() const { return m_face->metrics().ascent * m_size; }

float Font::descent() const { return m_face->metrics().descent * m_size; }

float Font::leading() const { return m_face->metrics().leading * m_size; }

} // namespace lumora
