// Turns an edition's address into a file in the caches folder "pdf", which is downloaded once. For the main thread.
//
// A file is named after the last piece of its address, which is noted beside it in "<name>.address". When that name
// belongs to another address, or cannot be a file's, the address's MD5 is put in front.
#pragma once

#include "core/webservices/service_response.h"
#include "platform/base/queue.h"

#include <map>

namespace lumora {

class QELPDFManager final {
public:
    // The request signal sends the local path.
    using Response = QELServiceResponse<QString>;

    static QELPDFManager& sharedInstance();

    // All who ask while a download runs share it.
    Response localFilePathForRemoteResource(const QString& url);
    Response responseForLocalPDFWithRemoteURL(const QString& url) const;
    Response responseForDownloadOfPDFWithRemoteURL(const QString& url);
    bool hasDownloadedPDFWithRemoteURL(const QString& url) const;
    // For a download that turned out to be of no use. The next request fetches it anew.
    void removePDFWithRemoteURL(const QString& url) const;

    // Safe on any thread.
    static QString fileNameForPDFURL(const QString& url);
    static QString localPathForPDFWithRemoteURL(const QString& url);
    static bool fileExistsAtPath(const QString& path);
    // Answers the path. A file that is there already is kept.
    static Result<QString> savePDFToDiskWithFileName(const QString& fileName, const QByteArray& data);

private:
    std::map<QString, Response> m_activeDownloads;
    // Two downloads that want the same name must not choose at the same time.
    const Queue m_saveQueue = Queue::serial("no.qel.pdf.save");
};

} // namespace lumora
