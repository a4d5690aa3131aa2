/*
 * Joins, splits and converts absolute paths as plain text; only exists() asks the disk. An empty
 * m_path marks an invalid path, and whatever is derived from one is again invalid or empty.
 */
#include "core/storage/storage_path.h"

namespace lumora {

StoragePath::StoragePath(const QString& absolutePath)
{
    // cleanPath() resolves the dots in the text, so "/a/b/../c" is kept as "/a/c".
    if (absolutePath.startsWith('/') && !absolutePath.contains(QChar::Null))
        m_path = QDir::cleanPath(absolutePath);
}

StoragePath StoragePath::fromUrlText(const QString& text) { return StoragePath(QUrl(text).toLocalFile()); }

bool StoragePath::isSafeComponent(const QString& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains(QChar::Null);
}

StoragePath StoragePath::operator/(const QString& component) const
{
    StoragePath result;
    if (isValid() && isSafeComponent(component))
        result.m_path = m_path + '/' + component;
    return result;
}

StoragePath StoragePath::withExtension(const QString& extension) const
{
    // Goes through operator/, so an extension that holds a slash gives an invalid path.
    return parent() / (fileName() + '.' + extension);
}

StoragePath StoragePath::parent() const { return isValid() ? StoragePath(QFileInfo(m_path).path()) : StoragePath(); }

QString StoragePath::fileName() const { return m_path.section('/', -1); }

bool StoragePath::exists() const { return isValid() && QFileInfo::exists(m_path); }

QUrl StoragePath::toUrl() const { return QUrl::fromLocalFile(m_path); }

QString StoragePath::toUrlText() const { return toUrl().toString(QUrl::FullyEncoded); }

} // namespace lumora
