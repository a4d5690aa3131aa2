/*
 * Finds and decodes files in a bundle folder, and hands font files to the font system. The loaders
 * build on each other: a name becomes a path, the path becomes bytes, and the bytes become text or
 * JSON, so a failure low down comes out of the upper ones as an empty optional.
 */
#include "core/foundation/bundle_files.h"

#include "platform/base/assert.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/log.h"
#include "platform/graphics/font.h"

#include <QFontDatabase>
#include <QStringDecoder>

namespace lumora {

namespace {

QDir bundleFolder(const QString& bundle) { return {bundle.isEmpty() ? resourceFolder() : bundle}; }

} // namespace

std::optional<QString> QELFileHelper::fullFilePathForFileName(const QString& fileName, const QString& bundle)
{
    const QString path = bundleFolder(bundle).path() + '/' + fileName;
    // A folder with that name is refused here, before anything tries to read it.
    return QFileInfo(path).isFile() ? std::optional(path) : std::nullopt;
}

std::optional<QByteArray> QELFileHelper::loadFileAsData(const QString& fileName, const QString& bundle)
{
    const auto path = fullFilePathForFileName(fileName, bundle);
    if (!path)
        return std::nullopt;
    const auto data = readFile(*path);
    return data ? std::optional(*data) : std::nullopt;
}

std::optional<QString> QELFileHelper::loadFileAsString(const QString& fileName, const QString& bundle)
{
    const auto data = loadFileAsData(fileName, bundle);
    if (!data)
        return std::nullopt;
    // Stateless makes a character cut off at the end of the data an error, instead of a remainder
    // kept for a next chunk.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The type has to be QString: the decoder converts only when its result is turned into a
    // string, and hasError means nothing before that.
    const QString text = decoder(*data);
    return decoder.hasError() ? std::nullopt : std::optional(text);
}

std::optional<QJsonDocument> QELFileHelper::loadJSONFile(const QString& fileName, const QString& bundle)
{
    LUMORA_ASSERT_PARAMETER(!fileName.isEmpty());
    // A missing file turns into empty bytes, which do not parse, so it leaves by the same way as
    // malformed JSON.
    const auto document = QJsonDocument::fromJson(loadFileAsData(fileName, bundle).value_or(QByteArray()));
    return document.isNull() ? std::nullopt : std::optional(document);
}

int QELFontManager::loadAllFontsInBundle(const QString& bundle)
{
    // Name filters ignore case unless told otherwise; with this flag "A.TTF" is passed over.
    const auto files = bundleFolder(bundle).entryInfoList({"*.otf", "*.ttf"}, QDir::Files | QDir::CaseSensitive);
    return std::ranges::count_if(files, [](const QFileInfo& file) { return Font::registerFile(file.filePath()); });
}

bool QELFontManager::loadFontWithData(const QByteArray& data) { return Font::registerData(data); }

void QELFontManager::logAllAvailableFonts()
{
    for (const QString& family : QFontDatabase::families())
        LOG_VERBOSE("%@: %@", family, QFontDatabase::styles(family).join(", "));
}

} // namespace lumora
