// A path in the stored tree that ids from servers, pushes and pages cannot steer elsewhere.
#pragma once

#include <QString>
#include <QUrl>

namespace lumora {

// Appending an unsafe component gives an invalid path, which stays invalid whatever follows. Every operation of the
// stores fails on an invalid path without touching a file.
class StoragePath final {
public:
    StoragePath() = default;
    // For absolute paths that the app made itself. Anything else is invalid.
    explicit StoragePath(const QString& absolutePath);
    // From the text of a file URL, as toUrlText() writes it.
    static StoragePath fromUrlText(const QString&);

    // False for "", "." and "..", and for anything that holds a slash or a NUL.
    static bool isSafeComponent(const QString&);

    StoragePath operator/(const QString& component) const;
    // Appends a full stop and the extension.
    StoragePath withExtension(const QString& extension) const;
    StoragePath parent() const;
    QString fileName() const;

    bool isValid() const { return !m_path.isEmpty(); }
    bool exists() const;

    // All three are empty for an invalid path. QDir takes an empty text for the working folder: test isValid() first,
    // or use core/storage/file_operations.h.
    const QString& toString() const { return m_path; }
    QUrl toUrl() const;
    QString toUrlText() const;

    bool operator==(const StoragePath&) const = default;

private:
    QString m_path;
};

} // namespace lumora
