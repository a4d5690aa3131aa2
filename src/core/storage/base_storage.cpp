/*
 * Reads and writes content files together with their header files, and wraps read and write
 * failures in the store's own errors. Both kinds of file are loaded through loadData, and the
 * results of writing pass through written. A failed content read fails loadContent, whereas a
 * failed header read is just recorded in the object. The store keeps nothing but its location, so
 * its methods share no state that changes, apart from the files themselves.
 */
#include "core/storage/base_storage.h"

#include "core/foundation/class_name.h"
#include "core/foundation/errors.h"
#include "core/storage/file_operations.h"
#include "platform/base/log.h"

namespace lumora {

namespace {

// Any JSON text will do. One that is not an object holds no headers.
Result<StorageMeta> parseMeta(const QByteArray& json)
{
    QJsonParseError error;
    // The brackets let a lone text or number parse, since the parser is given an array in every
    // case. An empty file becomes "[]" with no values, and "1,2" becomes two, so both are
    // failures.
    const QJsonArray values = QJsonDocument::fromJson('[' + json + ']', &error).array();
    if (values.size() != 1)
        return failure({"JsonErrorDomain", error.error, "The text is not one JSON value", error.errorString()});

    StorageMeta meta;
    const QJsonObject headers = values.first().toObject();
    for (auto header = headers.begin(); header != headers.end(); ++header)
        meta.insert(header.key(), header.value().toVariant().toString());
    return meta;
}

void appendJsonText(QByteArray& json, const QString& text)
{
    json += '"';
    for (const char byte : text.toUtf8()) {
        // Where char is signed, the bytes of a UTF-8 sequence are negative and would pass for
        // control characters. As unsigned values they are 0x80 or more and are copied unchanged.
        const auto code = static_cast<unsigned char>(byte);
        if (code == '"' || code == '\\')
            json += '\\';
        if (code >= 0x20) {
            json += byte;
            continue;
        }
        static constexpr char hexDigits[] = "0123456789abcdef";
        json += "\\u00";
        json += hexDigits[code >> 4];
        json += hexDigits[code & 0xf];
    }
    json += '"';
}

// The headers as an indented JSON object. Written by hand, since this is done for every stored file, and QJsonDocument
// takes several times as long for a few headers.
QByteArray metaJson(const StorageMeta& lowerCased)
{
    QByteArray json = "{\n";
    for (auto header = lowerCased.begin(); header != lowerCased.end(); ++header) {
        json += "    ";
        appendJsonText(json, header.key());
        json += ": ";
        appendJsonText(json, header.value());
        // JSON allows no comma after the last header. An empty map skips the loop and still gives
        // a valid, empty object.
        json += std::next(header) == lowerCased.end() ? "\n" : ",\n";
    }
    json += "}\n";
    return json;
}

} // namespace

QELBaseStorage::QELBaseStorage(const QString& folder)
    : m_location(StorageLocation::forFolder(folder))
{
}

Result<QELStorageObject> QELBaseStorage::loadContent(const StoragePath& content) const
{
    return loadData(content).map([&](const QByteArray& data) {
        // The recorded error tells the cases apart: NotReadable when the meta file could not be
        // read, MetaNotJson when its text did not parse.
        const auto meta = loadMeta(metaPath(content));
        return meta ? QELStorageObject{data, *meta} : QELStorageObject{data, {}, meta.error()};
    });
}

Result<QByteArray> QELBaseStorage::loadData(const StoragePath& path) const
{
    return files::read(path).map_error(
        [&](const Error& error) { return storageError(StorageError::NotReadable, error); });
}

Result<StorageMeta> QELBaseStorage::loadMeta(const StoragePath& metaFile) const
{
    const auto json = loadData(metaFile);
    // Passed on as it is, because loadData has already wrapped it as a store error.
    if (!json)
        return failure(json.error());
    return parseMeta(*json).map_error(
        [&](const Error& error) { return storageError(StorageError::MetaNotJson, error); });
}

Result<> QELBaseStorage::saveContent(const QByteArray& data, const StorageMeta& meta, const StoragePath& content) const
{
    // The headers are written only once the content is stored. If they fail, the caller gets the
    // error although the content is already in place.
    return saveContent(data, content).and_then([&] { return saveMeta(meta, content); });
}

Result<> QELBaseStorage::saveContent(const QByteArray& data, const StoragePath& content) const
{
    return written(files::write(data, content));
}

Result<> QELBaseStorage::saveContentAtURL(
    const QString& sourceFile, const StorageMeta& meta, const StoragePath& content) const
{
    return saveContentAtURL(sourceFile, content).and_then([&] { return saveMeta(meta, content); });
}

Result<> QELBaseStorage::saveContentAtURL(const QString& sourceFile, const StoragePath& content) const
{
    return written(files::move(StoragePath(sourceFile), content));
}

Result<> QELBaseStorage::copyContentAtURL(
    const QString& sourceFile, const StorageMeta& meta, const StoragePath& content) const
{
    // A download skips a file that exists, so the content must not appear before its headers. Nor may the old headers
    // go before the new content is safely copied.
    const StoragePath draft = files::draftBeside(content);
    auto stored = written(files::copy(StoragePath(sourceFile), draft));
    if (stored)
        stored = saveMeta(meta, content);
    if (stored)
        stored = written(files::move(draft, content));
    // Cleans up after whichever step failed, including a copy that stopped halfway. The error
    // returned is that of the failed step, not of this removal.
    if (!stored)
        files::remove(draft);
    return stored;
}

Result<> QELBaseStorage::saveMeta(const StorageMeta& meta, const StoragePath& content) const
{
    // Uses the overload without headers, so the meta file gets no meta file of its own, and a
    // failure comes back as NotWritten.
    return saveContent(metaJson(convertToLowerCaseKeys(meta)), metaPath(content));
}

void QELBaseStorage::deleteStorage() const
{
    // The caller gets no result, so a failed removal shows up in the log alone.
    const auto removed = files::remove(QELStorageFileHelper::pathForBaseDirectory(m_location.base) / folder());
    if (removed)
        return;
    LOG_ERROR("Could not delete storage: %@ with folder: %@", className(typeid(*this)), folder());
    LOG_ERROR("Error: %@", removed.error());
}

StorageMeta QELBaseStorage::convertToLowerCaseKeys(const StorageMeta& meta)
{
    StorageMeta result;
    // Names that differ just in case merge into one. "ETag" sorts before "etag", so the value of
    // "etag" is inserted last and stays.
    for (auto header = meta.begin(); header != meta.end(); ++header)
        result.insert(header.key().toLower(), header.value());
    return result;
}

Error QELBaseStorage::storageError(StorageError code, const Error& underlying) const
{
    // The class has virtual methods, so typeid names the actual subclass, and the error's domain
    // shows which store failed.
    return QELErrorCreator::errorPrefilledForDomain(className(typeid(*this)), int(code), underlying);
}

Result<> QELBaseStorage::written(const Result<>& result) const
{
    return result.map_error([&](const Error& error) { return storageError(StorageError::NotWritten, error); });
}

} // namespace lumora
