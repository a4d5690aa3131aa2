/*
 * Wraps finished JPEG frames in the nested chunks of an AVI file. The frames and their index grow
 * side by side, and the file is then put together from the inside out, because each chunk begins
 * with the length of its data.
 */
#include "newsstand/formats/avi.h"

#include "newsstand/formats/little_endian.h"

namespace lumora::newsstand {

// Chunks start at even offsets, but the length leaves out the padding: 5 bytes of data are stored
// with length 5 and one zero after them, 14 bytes in all.
static QByteArray chunk(const QByteArray& name, const QByteArray& data)
{
    return name + littleEndian<4>(data.size()) + data + QByteArray(data.size() % 2, 0);
}

QByteArray writeAvi(const QByteArrayList& jpegFrames, QSize size, int framesPerSecond)
{
    constexpr int hasIndex = 0x10;
    constexpr int isKeyFrame = 0x10;
    const qsizetype count = jpegFrames.size();
    const int width = size.width();
    const int height = size.height();

    QByteArray film = "movi";
    QByteArray index;
    for (const QByteArray& frame : jpegFrames) {
        // Offsets count from the "movi" tag, so the entry must be made before the frame is added.
        // The first is 4; after a frame of 5 bytes the second is 18.
        index += "00dc" + littleEndian<4>(isKeyFrame, film.size(), frame.size());
        film += chunk("00dc", frame);
    }

    // The first number is microseconds per frame, 40000 at 25 frames per second, so the rate must
    // not be zero.
    const QByteArray mainHeader
        = littleEndian<4>(1'000'000 / framesPerSecond, 0, 0, hasIndex, count, 0, 1, 0, width, height, 0, 0, 0, 0);
    const QByteArray streamHeader = "vidsMJPG" + littleEndian<4>(0, 0, 0, 1, framesPerSecond, 0, count, 0, -1, 0)
        + littleEndian<2>(0, 0, width, height);
    const QByteArray streamFormat = littleEndian<4>(40, width, height) + littleEndian<2>(1, 24) + "MJPG"
        + littleEndian<4>(width * height * 3, 0, 0, 0, 0);
    const QByteArray stream = chunk("LIST", "strl" + chunk("strh", streamHeader) + chunk("strf", streamFormat));
    const QByteArray headers = chunk("LIST", "hdrl" + chunk("avih", mainHeader) + stream);
    return chunk("RIFF", "AVI " + headers + chunk("LIST", film) + chunk("idx1", index));
}

} // namespace lumora::newsstand
