// A running newsstand and a bare HTTP client, so that the tests see exactly what goes over the wire.
#pragma once

#include "newsstand/newsstand.h"

#include <QJsonDocument>
#include <QTcpSocket>

#include <gmock/gmock.h>

namespace lumora {

struct Answer {
    int status = 0; // 0 when nothing was answered.
    QMap<QString, QString> headers;
    QByteArray body;

    // Parses the body anew at each use. A body that is not JSON, or lacks the key, gives an
    // undefined value, so a comparison fails and nothing crashes.
    QJsonValue operator[](const char* key) const { return QJsonDocument::fromJson(body)[key]; }
};

// A request with a body is a POST.
inline Answer fetch(const QString& address, const QStringList& headers = {}, const QByteArray& body = {})
{
    const QString host = address.section('/', 2, 2);
    // The answer is read until the server disconnects, so without "Connection: close" the wait
    // below might never end.
    QStringList lines{QString(body.isEmpty() ? "GET /" : "POST /") + address.section('/', 3) + " HTTP/1.1",
        "Host: " + host, "Connection: close", "Content-Length: " + QString::number(body.size())};
    // Joined to the line before it, this last item makes the blank line that ends the head.
    lines << headers << "\r\n";

    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", host.section(':', 1).toUShort());
    if (!socket.waitForConnected(-1))
        return {};
    socket.write(lines.join("\r\n").toUtf8() + body);
    socket.waitForDisconnected(-1);
    const QByteArray bytes = socket.readAll();

    const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
    const QStringList head = QString::fromUtf8(bytes.left(headEnd)).split("\r\n");
    // When the server closed without a word, the first line is empty and the status becomes 0.
    Answer answer{head.first().section(' ', 1, 1).toInt(), {}, bytes.mid(headEnd + 4)};
    // Names are stored in lower case, so look them up as "etag" or "x-test".
    for (const QString& line : head.mid(1))
        answer.headers[line.section(": ", 0, 0).toLower()] = line.section(": ", 1);
    return answer;
}

class NewsstandWireTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_newsstand.start()); }

    Answer get(const QString& path, const QStringList& headers = {}) { return fetch(m_newsstand.url(path), headers); }

    Newsstand m_newsstand{{.today = QDate(2024, 3, 6), .imageSigningKey = "key"}};
};

} // namespace lumora
