// The key/value stores that pages keep on the device, one encrypted file for each storage id. Main thread only.
#pragma once

#include "screens/webcontent/bridge/event_builder.h"

#include <memory>

namespace lumora {

class QELBridgedWebView;
class QELDictionaryWithEncryptedFilePersistence;

struct QELGameEncryptedFilePersistence {
    using StoragePtr = std::shared_ptr<QELDictionaryWithEncryptedFilePersistence>;

    // Answers "storagePut", "storageGet" and "storageDel".
    static void setupStorageForWebView(QELBridgedWebView&);

    // Opened at first use, and open from then on. Null when the id is no plain file name.
    static StoragePtr storageForId(const QString& storageId);
    static QMap<QString, StoragePtr>& getStorageDictionaries();

    static QELEventBuilder getStorageBuilder(const QJsonValue& callback, const QJsonValue& value);
    static QELEventBuilder failEventBuilder(
        const QJsonValue& callback, const QString& code, const QString& reason, const QString& description);
    static QString getStringFromObject(const QJsonValue&);
};

} // namespace lumora
