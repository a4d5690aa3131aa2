// Collections that live in memory and in a password-encrypted file: the key/value stores of web content.
// Any thread may use them. Loads, changes and saves of all files take turns on one queue.
#pragma once

#include "core/storage/storage_path.h"
#include "platform/base/queue.h"

#include <QJsonArray>
#include <QJsonObject>

namespace lumora {

// The file is loaded in the background from construction on; every operation waits for that. It is saved `saveDelay`
// seconds after the last change, even if the object is gone by then, and at once when the app quits.
//
// A file that cannot be decrypted counts as empty. The first save moves it to "<its folder>.unreadable",
// since a changed password setting must not destroy what was stored.
class QELEncryptedFilePersistence {
public:
    // Invalid when the name is unsafe (see StoragePath). Names come from web content, so test before opening.
    static StoragePath suggestedFilePathForFileName(const QString& name);
    // The password of web content's stores: the setting "storagePassword".
    static QString webContentPassword();
    static const Queue& queue();

    QELEncryptedFilePersistence(const QELEncryptedFilePersistence&) = delete;
    virtual ~QELEncryptedFilePersistence() = default;

    const StoragePath& filePath() const;
    void removeAllObjects();

protected:
    // An invalid path or an empty password is a programming error.
    QELEncryptedFilePersistence(const StoragePath&, const QString& password, double saveDelay, const QJsonValue& empty);

    QJsonValue contents() const;
    void change(const std::function<QJsonValue(const QJsonValue&)>& changed);

private:
    struct File;
    std::shared_ptr<File> m_file;
};

class QELDictionaryWithEncryptedFilePersistence : public QELEncryptedFilePersistence {
public:
    QELDictionaryWithEncryptedFilePersistence(const StoragePath&, const QString& password, double saveDelay);

    QJsonObject dictionary() const;
    void setObject(const QJsonValue& object, const QString& key);
    // The key must be there.
    void removeObjectForKey(const QString& key);
};

class QELSetWithEncryptedFilePersistence final : public QELEncryptedFilePersistence {
public:
    QELSetWithEncryptedFilePersistence(const StoragePath&, const QString& password, double saveDelay);

    // Each object once, in no particular order.
    QJsonArray objects() const;
    void addObject(const QJsonValue&);
    // The object must be there.
    void removeObject(const QJsonValue&);
};

} // namespace lumora
