/*
 * Gives pages a key/value store through three bridge events. A request names a storage id, a key
 * and the events to answer with; perform() checks it, finds or opens the store, and runs put, get
 * or remove, whose answer is triggered on the page that asked. The stores lie in one shared map,
 * so pages that use the same id work on the same store.
 */
#include "screens/webcontent/bridge/game_encrypted_file_persistence.h"

#include "core/storage/encrypted_file_persistence.h"
#include "platform/base/never_destroyed.h"
#include "screens/webcontent/bridge/bridged_web_view.h"

#include <QJsonDocument>

namespace lumora {

namespace {

using Persistence = QELGameEncryptedFilePersistence;
using Storage = QELDictionaryWithEncryptedFilePersistence;
using Operation = QELEventBuilder (*)(Storage&, const QString& key, const QJsonObject& request);

constexpr double kSaveDelay = 0.2;

QELEventBuilder put(Storage& storage, const QString& key, const QJsonObject& request)
{
    storage.setObject(request["value"], key);
    // The answer carries the value of the request; it is not read back from the store.
    return Persistence::getStorageBuilder(request["doneEvent"], request["value"]);
}

QELEventBuilder get(Storage& storage, const QString& key, const QJsonObject& request)
{
    // An absent key gives undefined, while a stored JSON null is a value and is returned as one.
    const QJsonValue value = storage.dictionary().value(key);
    if (!value.isUndefined())
        return Persistence::getStorageBuilder(request["doneEvent"], value);
    return Persistence::failEventBuilder(
        request["failEvent"], "OTHER", "Key does not exist", "Could not return stored value since key does not exist");
}

QELEventBuilder remove(Storage& storage, const QString& key, const QJsonObject& request)
{
    // A key that is not there still gets the done event, so deleting twice succeeds both times.
    if (storage.dictionary().contains(key))
        storage.removeObjectForKey(key);
    return QELEventBuilder::newWithCallbackInfo(request["doneEvent"]);
}

QELEventBuilder perform(Operation operation, const QJsonObject& request)
{
    // Checked before the store is looked up, so an incomplete request opens none. A null value
    // counts as given, since only the presence of "value" is tested.
    const bool isComplete = request["key"].isString() && (operation != put || request.contains("value"));
    if (const auto storage = isComplete ? Persistence::storageForId(request["storage"].toString()) : nullptr)
        return operation(*storage, request["key"].toString(), request);
    return Persistence::failEventBuilder(request["failEvent"], "OTHER", "Invalid request",
        "The storage id is not a plain name, or the key or the value is missing");
}

} // namespace

void QELGameEncryptedFilePersistence::setupStorageForWebView(QELBridgedWebView& webView)
{
    const std::pair<const char*, Operation> events[]
        = {{"storagePut", put}, {"storageGet", get}, {"storageDel", remove}};
    for (const auto& [event, operation] : events) {
        webView.on(event, [operation = operation](QELBridgedWebView& sender, const QJsonObject& request) {
            sender.trigger(perform(operation, request).javascriptHashMap());
        });
    }
}

Persistence::StoragePtr QELGameEncryptedFilePersistence::storageForId(const QString& storageId)
{
    const StoragePath path = Storage::suggestedFilePathForFileName(storageId);
    const QString password = Storage::webContentPassword();
    // Both checks come before operator[], which would otherwise leave an entry for a refused id.
    // An empty password also gives null, and the next call tries again.
    if (!path.isValid() || password.isEmpty())
        return nullptr;
    StoragePtr& storage = getStorageDictionaries()[storageId];
    if (!storage)
        storage = std::make_shared<Storage>(path, password, kSaveDelay);
    return storage;
}

QMap<QString, Persistence::StoragePtr>& QELGameEncryptedFilePersistence::getStorageDictionaries()
{
    return neverDestroyed<QMap<QString, StoragePtr>>();
}

QELEventBuilder QELGameEncryptedFilePersistence::getStorageBuilder(const QJsonValue& callback, const QJsonValue& value)
{
    QELEventBuilder builder = QELEventBuilder::newWithCallbackInfo(callback);
    // A string goes in with quotes; numbers, booleans, objects and arrays go in as bare JSON text.
    if (value.isString())
        return builder.addWithQuotes(value.toString(), "value");
    return builder.add(getStringFromObject(value), "value");
}

QELEventBuilder QELGameEncryptedFilePersistence::failEventBuilder(
    const QJsonValue& callback, const QString& code, const QString& reason, const QString& description)
{
    return QELEventBuilder::newWithCallbackInfo(callback)
        .addWithQuotes(code, "code")
        .addWithQuotes(reason, "reason")
        .addWithQuotes(description, "description");
}

// Gives the JSON text of a value. A bare value is wrapped in an array and the brackets are cut off
// again: true becomes "[true]" and then "true". Undefined turns into null inside the array.
QString QELGameEncryptedFilePersistence::getStringFromObject(const QJsonValue& value)
{
    // The default format of toJson() ends with a line break, which trimmed() takes off.
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson()).trimmed();
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson()).trimmed();
    // A document cannot be a bare value.
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
}

} // namespace lumora
