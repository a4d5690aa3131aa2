// The events of one page that somebody listens to, each with its subject. Safe on any thread.
#pragma once

#include "platform/reactive/subject.h"

#include <QJsonObject>

#include <map>

namespace lumora {

struct QELBridgedWebViewEventSubject {
    Subject<QJsonObject> subject;
    int subscribersCount = 0;
};

class BridgeEvents final : public std::enable_shared_from_this<BridgeEvents> {
public:
    // Ends every signal.
    void finish();

    // A name has an entry for as long as it has subscribers, so one-time names leave nothing behind.
    Signal<QJsonObject> signalFor(const QString& name);
    // Answers whether anybody was listening.
    bool send(const QString& name, const QJsonObject& arguments) const;

private:
    Signal<QJsonObject> didSubscribe(const QString& name);
    void didDisposeSubscription(const QString& name);

    std::map<QString, QELBridgedWebViewEventSubject> m_eventSubjects;
    bool m_isFinished = false;
};

} // namespace lumora
