/*
 * Runs the HTTP client against a local TLS server to see which connections it accepts and how it
 * reports the others. SetUp makes a fresh certificate and starts the server, and fetch() sends one
 * request and turns its outcome into a single number. A test that needs the certificate to be
 * trusted calls trustTheCertificate() before it fetches.
 */
#include "platform/net/http_client.h"
#include "support/waiting.h"

#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>

namespace lumora {

namespace {

// Answers over TLS with a certificate for 127.0.0.1 that it has signed itself.
class TlsTest : public testing::Test {
protected:
    void SetUp() override
    {
        QProcess openssl;
        openssl.start("openssl",
            QString("req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=test "
                    "-addext subjectAltName=IP:127.0.0.1 -keyout - -out -")
                .split(' '));
        ASSERT_TRUE(openssl.waitForFinished(-1));
        // Key and certificate both go to standard output, so one text holds both blocks, and each
        // parser picks its own.
        const QByteArray pem = openssl.readAllStandardOutput();
        m_certificate = QSslCertificate(pem);

        auto configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(m_certificate);
        configuration.setPrivateKey(QSslKey(pem, QSsl::Ec));
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(configuration);
        // QSslServer queues a socket after its handshake, so this signal comes when
        // nextPendingConnection has one to give.
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, [this] {
            auto* socket = m_server.nextPendingConnection();
            QObject::connect(socket, &QIODevice::readyRead, [socket] {
                const QByteArray request = socket->readAll();
                if (request.contains("/cut")) {
                    // One chunk of 4 bytes is sent without the closing chunk of size 0, so the
                    // client can tell that the body is unfinished.
                    socket->write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nhalf\r\n");
                    return socket->disconnectFromHost();
                }
                const QByteArray status
                    = request.contains("/down") ? "302 Found\r\nLocation: http://127.0.0.1:1/" : "200 OK";
                socket->write("HTTP/1.1 " + status + "\r\nContent-Length: 0\r\n\r\n");
            });
        });
        ASSERT_TRUE(m_server.listen(QHostAddress::LocalHost));
    }

    void trustTheCertificate() const
    {
        // The default is shared by the whole process, but SetUp makes a new key for each test, so
        // trust given in one does not cover the next.
        auto configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificate(m_certificate);
        QSslConfiguration::setDefaultConfiguration(configuration);
    }

    // The status, or the error's code.
    int fetch(const QString& host, const QString& path = "/") const
    {
        // Shared with the callback, which may still run after the wait has given up. 0 means that
        // there is no answer yet.
        const auto outcome = std::make_shared<std::atomic<int>>(0);
        sendHttpRequest({QString("https://%1:%2%3").arg(host).arg(m_server.serverPort()).arg(path)},
            {[outcome](const Result<UrlAnswer>& answer) {
                *outcome = answer ? answer->response.statusCode : answer.error().code;
            }});
        EXPECT_TRUE(waitUntil([&] { return *outcome != 0; }));
        return *outcome;
    }

private:
    QSslCertificate m_certificate;
    QSslServer m_server;
};

TEST_F(TlsTest, RefusesACertificateThatNobodyVouchesFor)
{
    EXPECT_EQ(fetch("127.0.0.1"), int(UrlError::SecureConnectionFailed));
}

TEST_F(TlsTest, AnAnswerCutBetweenItsChunksFails)
{
    trustTheCertificate();
    EXPECT_EQ(fetch("127.0.0.1", "/cut"), int(UrlError::ConnectionLost));
}

TEST_F(TlsTest, ATrustedCertificateHoldsForItsOwnHostAndNotPastARedirectToPlainHttp)
{
    trustTheCertificate();
    EXPECT_EQ(fetch("127.0.0.1"), 200);
    // This is the same server, but the certificate names only 127.0.0.1.
    EXPECT_EQ(fetch("localhost"), int(UrlError::SecureConnectionFailed));
    // The redirect leads to plain HTTP, and the expected code shows that it is refused as
    // insecure.
    EXPECT_EQ(fetch("127.0.0.1", "/down"), int(UrlError::SecureConnectionFailed));
}

} // namespace

} // namespace lumora
