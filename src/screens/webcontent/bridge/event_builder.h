// Writes the JavaScript calls through which the app speaks to a page.
//
//     webView.trigger(QELEventBuilder::newWithEvent("tick").addWithQuotes("now", "when").javascriptHashMap());
#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QMap>
#include <QStringList>

#include <vector>

namespace lumora {

struct QELEventBuilderEntry {
    QString name;
    QString argument;
    bool useQuotes = false;
};

class QELEventBuilder final {
public:
    QELEventBuilder(QString function, QString event);

    // A call of the page's dispatcher.
    static QELEventBuilder newWithEvent(const QString& event);
    // The answer to a request: `callback` is its "doneEvent" or "failEvent".
    static QELEventBuilder newWithCallbackInfo(const QJsonValue& callback);
    static QELEventBuilder newWithFunction(const QString& function, const QString& event) { return {function, event}; }

    // The argument goes into the call as it is, so it must be a JSON text.
    QELEventBuilder& add(const QString& argument, const QString& name);
    QELEventBuilder& addWithQuotes(const QString& argument, const QString& name);
    QELEventBuilder& addHashMap(const QMap<QString, QString>&);
    QELEventBuilder& addArray(const QStringList&, const QString& name);
    static QString stringFromArray(const QStringList&);

    // function('event', {"name": argument}); and function('event', argument);
    // Both are empty unless the function is a dotted identifier and there is an event.
    QString javascriptHashMap() const;
    QString javascriptList() const;

private:
    QString opening() const;

    QString m_function;
    QString m_event;
    std::vector<QELEventBuilderEntry> m_entries;
};

} // namespace lumora
