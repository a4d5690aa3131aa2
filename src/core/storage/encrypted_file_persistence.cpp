/*
 * Holds a JSON object or array in memory and keeps an encrypted copy of it in a file. Loading,
 * reading, changing and saving all take place on one serial queue that every instance shares. The
 * constructor queues the load, so the first read or change waits behind it and sees the stored
 * contents. A change takes effect in memory at once and restarts a delayed save; when the
 * application terminates, unsaved changes are written immediately. The dictionary and set classes
 * express their operations through contents() and change().
 */
#include "core/storage/encrypted_file_persistence.h"

#include "core/storage/encrypted_container.h"
#include "core/storage/file_operations.h"
#include "platform/base/assert.h"
#include "platform/base/folders.h"
#include "platform/base/log.h"
#include "platform/base/never_destroyed.h"
#include "platform/base/settings.h"
#include "platform/reactive/app_events.h"

namespace lumora {

namespace {

struct PersistenceQueue {
    const Queue queue = Queue::serial("no.qel.setWithEncryptedFilePersistence.queue");
};

// Inside the container, a dictionary is a JSON object and a set a JSON array.
QByteArray serialized(const QJsonValue& collection)
{
    const auto document
        = collection.isArray() ? QJsonDocument(collection.toArray()) : QJsonDocument(collection.toObject());
    return document.toJson(QJsonDocument::Compact);
}

// Null stands for JSON that does not parse. It matches neither kind of collection, so load()
// rejects it with the same test as a wrong kind.
QJsonValue parsed(const QByteArray& json)
{
    const auto document = QJsonDocument::fromJson(json);
    if (document.isNull())
        return {};
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

const char* kindOf(const QJsonValue& collection)
{
    if (collection.isNull())
        return "unknown";
    return collection.isArray() ? "set" : "dictionary";
}

} // namespace

// What a pending save keeps alive. It is used on the queue only.
struct QELEncryptedFilePersistence::File {
    StoragePath path;
    QString password;
    double saveDelay = 0;
    QJsonValue contents;
    bool hasUnsavedChanges = false;
    // Set while the file on disk holds something that could not be loaded. The next save then
    // moves that file away instead of overwriting it.
    bool isUnreadable = false;
    Disposable pendingSave;
    Lifetime lifetime;

    void load()
    {
        if (!path.exists())
            return;
        // Assumed until the load has fully succeeded, so each early return below leaves it set,
        // and the collection stays empty.
        isUnreadable = true;
        const auto plaintext = files::read(path).and_then(
            [&](const QByteArray& container) { return decryptWithPassword(container, password); });
        if (!plaintext) {
            LOG_ERROR("An error occured while decrypting data. Error %@", plaintext.error());
            return;
        }
        const QJsonValue stored = parsed(*plaintext);
        // The constructor has put in an empty object or array, whose type tells what the file
        // should contain. A stored set is thus refused by a dictionary.
        if (stored.type() != contents.type()) {
            LOG_ERROR("Expected stored object to be of kind '%@', but was in fact of kind '%@'", kindOf(contents),
                kindOf(stored));
            return;
        }
        contents = stored;
        isUnreadable = false;
    }

    void saveChanges()
    {
        // When the application terminates, this calls off the delayed save that would otherwise
        // still be due.
        pendingSave.dispose();
        // After a failed save the flag stays set. There is no retry of its own; the next change or
        // the termination tries again.
        if (hasUnsavedChanges && save())
            hasUnsavedChanges = false;
    }

    bool save()
    {
        const auto container = encryptWithPassword(serialized(contents), password);
        if (!container) {
            LOG_ERROR("An error occured while encrypting data. Error %@", container.error());
            return false;
        }
        if (const auto created = files::createFolder(path.parent()); !created) {
            LOG_ERROR("An error occured while creating intermediate directories when encrypting data file. "
                      "FilePath: %@. Error %@",
                path.toString(), created.error());
            return false;
        }
        // If the unreadable file cannot be moved, the write is skipped, so its contents are not
        // lost.
        const auto written
            = setUnreadableFileAside().and_then([&] { return files::write(*container, path, Durability::PowerCut); });
        if (!written) {
            LOG_ERROR("An error occured while saving encrypting data file. Error %@", written.error());
            return false;
        }
        // A failure here is only logged. The contents are on disk, so the save still counts as
        // done.
        if (const auto excluded = files::excludeFromBackups(path); !excluded)
            LOG_ERROR("An error occured while specifying file to be excluded from backup. Error %@", excluded.error());
        return true;
    }

    Result<> setUnreadableFileAside()
    {
        // A file "a" in the folder "Data" goes to "Data.unreadable/a", beside the folder in use.
        if (isUnreadable && path.exists()) {
            if (auto moved = files::move(path, path.parent().withExtension("unreadable") / path.fileName()); !moved)
                return moved;
        }
        // From now on the file is one that this object writes, and later saves may replace it.
        isUnreadable = false;
        return {};
    }
};

StoragePath QELEncryptedFilePersistence::suggestedFilePathForFileName(const QString& name)
{
    return StoragePath(documentsFolder()) / "EncryptedDataWithNoICloudSync" / name;
}

QString QELEncryptedFilePersistence::webContentPassword() { return Settings::text("storagePassword"); }

const Queue& QELEncryptedFilePersistence::queue() { return neverDestroyed<PersistenceQueue>().queue; }

QELEncryptedFilePersistence::QELEncryptedFilePersistence(
    const StoragePath& filePath, const QString& password, double saveDelay, const QJsonValue& empty)
    : m_file(std::make_shared<File>(File{filePath, password, saveDelay, empty}))
{
    LUMORA_ASSERT_PARAMETER(filePath.isValid());
    LUMORA_ASSERT_PARAMETER(!password.isEmpty());

    // The subscription lives in the File itself, so a strong pointer here would keep the File
    // alive through itself. The synchronous call holds the handler back until the save is over.
    kApplicationWillTerminateNotification.signal() | subscribe(m_file->lifetime, [source = std::weak_ptr(m_file)] {
        if (const auto file = source.lock())
            queue().sync([&] { file->saveChanges(); });
    });
    // The constructor does not wait for the load, and a failure shows only in the log.
    queue().async([file = m_file] { file->load(); });
}

// Read outside the queue, which works because nothing changes the path after construction.
const StoragePath& QELEncryptedFilePersistence::filePath() const { return m_file->path; }

void QELEncryptedFilePersistence::removeAllObjects()
{
    // A QJsonValue made from a type alone is the empty value of that type, so a set stays an array
    // and a dictionary an object.
    change([](const QJsonValue& collection) { return QJsonValue(collection.type()); });
}

QJsonValue QELEncryptedFilePersistence::contents() const
{
    return queue().sync([&] { return m_file->contents; });
}

// Returns once the memory is up to date, not the file, so a contents() that follows sees the
// change.
void QELEncryptedFilePersistence::change(const std::function<QJsonValue(const QJsonValue&)>& changed)
{
    queue().sync([&] {
        m_file->contents = changed(m_file->contents);
        m_file->hasUnsavedChanges = true;
        // Each change starts the delay afresh. With a delay of 2 s, changes at 0, 1 and 2.5 s lead
        // to one save, at 4.5 s.
        m_file->pendingSave.dispose();
        // The save holds the File, so it still takes place if the persistence object is destroyed
        // in the meantime.
        m_file->pendingSave = queue().after(m_file->saveDelay, [file = m_file] { file->saveChanges(); });
    });
}

QELDictionaryWithEncryptedFilePersistence::QELDictionaryWithEncryptedFilePersistence(
    const StoragePath& filePath, const QString& password, double saveDelay)
    : QELEncryptedFilePersistence(filePath, password, saveDelay, QJsonObject())
{
}

QJsonObject QELDictionaryWithEncryptedFilePersistence::dictionary() const { return contents().toObject(); }

void QELDictionaryWithEncryptedFilePersistence::setObject(const QJsonValue& object, const QString& key)
{
    change([&](const QJsonValue& collection) {
        QJsonObject entries = collection.toObject();
        entries.insert(key, object);
        return entries;
    });
}

void QELDictionaryWithEncryptedFilePersistence::removeObjectForKey(const QString& key)
{
    LUMORA_ASSERT_PARAMETER(dictionary().contains(key));
    // QJsonObject::insert() treats an undefined value as the removal of the key.
    setObject(QJsonValue::Undefined, key);
}

QELSetWithEncryptedFilePersistence::QELSetWithEncryptedFilePersistence(
    const StoragePath& filePath, const QString& password, double saveDelay)
    : QELEncryptedFilePersistence(filePath, password, saveDelay, QJsonArray())
{
}

QJsonArray QELSetWithEncryptedFilePersistence::objects() const { return contents().toArray(); }

void QELSetWithEncryptedFilePersistence::addObject(const QJsonValue& object)
{
    change([&](const QJsonValue& collection) {
        const QJsonArray members = collection.toArray();
        // Members are compared by value. Adding one that is already there leaves the array alone
        // but still schedules a save.
        return members.contains(object) ? members : members + object;
    });
}

void QELSetWithEncryptedFilePersistence::removeObject(const QJsonValue& object)
{
    LUMORA_ASSERT_PARAMETER(objects().contains(object));
    change([&](const QJsonValue& collection) {
        QJsonArray others;
        // Builds a new array in the old order, without any member equal to the object.
        for (const QJsonValue member : collection.toArray()) {
            if (member != object)
                others += member;
        }
        return others;
    });
}

} // namespace lumora
