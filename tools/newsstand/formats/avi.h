// Writes a silent, seekable Motion JPEG film, which needs no video encoder.
#pragma once

#include <QByteArrayList>
#include <QSize>

namespace lumora::newsstand {

QByteArray writeAvi(const QByteArrayList& jpegFrames, QSize size, int framesPerSecond);

} // namespace lumora::newsstand
