// Numbers as zip archives and AVI files hold them.
#pragma once

#include <QByteArray>

namespace lumora::newsstand {

template<int byteCount, typename... Numbers>
QByteArray littleEndian(Numbers... numbers)
{
    QByteArray bytes;
    for (const quint32 number : {quint32(numbers)...}) {
        for (int byte = 0; byte < byteCount; ++byte)
            bytes += char(number >> 8 * byte);
    }
    return bytes;
}

} // namespace lumora::newsstand
