/*
 * Builds the archive in one pass in the order of the paths. Each file is appended behind its local
 * header while its entry for the central directory is gathered separately; the directory and the
 * end record then close the archive.
 */
#include "newsstand/formats/zip.h"

#include "newsstand/formats/little_endian.h"

#include <zlib.h>

namespace lumora::newsstand {

QByteArray writeZip(const QMap<QString, QByteArray>& files)
{
    constexpr int version = 20;
    // The date is packed as years since 1980, month and day: 0x21 is 32 + 1, month 1 and day 1 of
    // year 0.
    constexpr int firstOfJanuary1980 = 0x21;
    // Compressing the fonts would take longer than sending them over loopback.
    constexpr qsizetype largestCompressedFile = 100'000;

    QByteArray archive;
    QByteArray directory;
    for (const auto& [path, content] : files.asKeyValueRange()) {
        const bool isCompressed = !content.isEmpty() && content.size() <= largestCompressedFile;
        // The bare deflate stream lies between Qt's length with zlib's header, and zlib's checksum.
        const QByteArray data = isCompressed ? qCompress(content).mid(6).chopped(4) : content;
        const QByteArray name = path.toUtf8();
        // The checksum covers the content before compression.
        const auto checksum = crc32(0, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size()));
        // The local header and the directory entry share these bytes, so the two cannot disagree.
        const QByteArray facts = littleEndian<2>(version, 0, isCompressed ? Z_DEFLATED : 0, 0, firstOfJanuary1980)
            + littleEndian<4>(checksum, data.size(), content.size()) + littleEndian<2>(name.size(), 0);

        // The entry records where the local header starts, so it must be made before the archive
        // grows.
        directory += "PK\1\2" + littleEndian<2>(version) + facts + littleEndian<2>(0, 0, 0)
            + littleEndian<4>(0, archive.size()) + name;
        archive += "PK\3\4" + facts + name + data;
    }
    // The counts have 16 bits and the sizes 32, which limits an archive to 65535 files and less
    // than 4 GiB.
    return archive + directory + "PK\5\6" + littleEndian<2>(0, 0, files.size(), files.size())
        + littleEndian<4>(directory.size(), archive.size()) + littleEndian<2>(0);
}

} // namespace lumora::newsstand
