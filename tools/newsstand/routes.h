// Decides what each address answers.
#pragma once

#include "newsstand/http/reply.h"
#include "newsstand/paper/documents.h"

#include <QCache>

#include <atomic>

namespace lumora::newsstand {

class Identity;

// Holds references to the catalogue and the identity, so both must outlive it. The port and the
// clock offset are atomic and the rest of the changing state is behind m_mutex, so settings can
// change while requests are being answered.
class Routes final {
public:
    Routes(const Catalogue& catalogue, Identity& identity, const NewsstandOptions& options);

    Reply answer(const NewsstandRequest& request);
    // The JSON document at the path, with its edits; empty when there is none.
    QJsonObject document(const QString& path, const QStringList& formatNames = {}) const;

    // Put together at each call; until setPort() has been called it names port 0.
    QString baseUrl() const { return "http://127.0.0.1:" + QString::number(m_port); }
    int port() const { return m_port; }
    void setPort(int port) { m_port = port; }
    void setClockOffset(std::chrono::seconds offset) { m_clockOffset = offset; }
    void addEdit(const QString& path, Newsstand::Edit edit);
    void setFixedReply(const QString& path, const Reply& reply);

private:
    Reply answerIdentity(const NewsstandRequest& request);
    Reply answerFile(const NewsstandRequest& request) const;
    Reply cached(const QString& key, const std::function<Reply()>& make);

    Reply time() const;
    Reply terms() const;
    Reply webFile(const QString& name) const;
    Reply bundle(const QString& name) const;
    Reply thumbnail(const NewsstandRequest& request) const;
    Reply pdf(const NewsstandRequest& request) const;

    const Catalogue& m_catalogue;
    Identity& m_identity;
    const QByteArray m_imageSigningKey;
    std::atomic<int> m_port = 0;
    std::atomic<std::chrono::seconds> m_clockOffset{};

    // Mutable because document() is const and still has to lock it.
    mutable std::mutex m_mutex;
    QHash<QString, QList<Newsstand::Edit>> m_edits;
    QHash<QString, Reply> m_fixedReplies;
    // Even a lookup needs the lock, since QCache::object() changes the order in which entries are
    // thrown out.
    QCache<QString, Reply> m_cache;
};

} // namespace lumora::newsstand
