/*
 * Collects arguments and writes them as one JavaScript call, either as members of an object or as
 * a plain list. Both forms start from opening(), which refuses a call without a proper function
 * name or event; the result is then empty. Each entry remembers whether its argument is text to be
 * quoted or JSON to be inserted as it stands.
 */
#include "screens/webcontent/bridge/event_builder.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace lumora {

namespace {

// A JavaScript string literal. Plain text keeps its bytes.
QString quoted(const QString& text, QChar quote = '"')
{
    QString literal = quote;
    for (const QChar character : text) {
        // These two separators end a line in older JavaScript engines, which would break the
        // literal.
        const bool breaksLine = character == QChar::LineSeparator || character == QChar::ParagraphSeparator;
        if (character == quote || character == '\\')
            literal += QChar('\\');
        if (character < ' ' || breaksLine)
            literal += QString("\\u%1").arg(int(character.unicode()), 4, 16, QChar('0'));
        else
            literal += character;
    }
    return literal + quote;
}

QString written(const QELEventBuilderEntry& entry) { return entry.useQuotes ? quoted(entry.argument) : entry.argument; }

bool isDottedIdentifier(const QString& text)
{
    // It accepts app.event.trigger and refuses a..b, a() and an empty text. \z is used because $
    // would also match before a final line feed.
    static const QRegularExpression dotted(R"(\A[A-Za-z_$][\w$]*(\.[A-Za-z_$][\w$]*)*\z)");
    return dotted.match(text).hasMatch();
}

} // namespace

QELEventBuilder::QELEventBuilder(QString function, QString event)
    : m_function(std::move(function))
    , m_event(std::move(event))
{
}

QELEventBuilder QELEventBuilder::newWithEvent(const QString& event) { return {"app.event.trigger", event}; }

QELEventBuilder QELEventBuilder::newWithCallbackInfo(const QJsonValue& callback)
{
    // A missing or malformed callback gives empty texts here, which opening() turns away later.
    return {callback["function"].toString(), callback["event"].toString()};
}

QELEventBuilder& QELEventBuilder::add(const QString& argument, const QString& name)
{
    m_entries.push_back({name, argument, false});
    return *this;
}

QELEventBuilder& QELEventBuilder::addWithQuotes(const QString& argument, const QString& name)
{
    m_entries.push_back({name, argument, true});
    return *this;
}

QELEventBuilder& QELEventBuilder::addHashMap(const QMap<QString, QString>& pairs)
{
    for (const auto& [name, argument] : pairs.asKeyValueRange())
        addWithQuotes(argument, name);
    return *this;
}

QELEventBuilder& QELEventBuilder::addArray(const QStringList& texts, const QString& name)
{
    return add(stringFromArray(texts), name);
}

QString QELEventBuilder::stringFromArray(const QStringList& texts)
{
    // The written document ends with a line feed, which is trimmed off so that the array can stand
    // inside a call.
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(texts)).toJson()).trimmed();
}

// A callback is named by whichever frame sent the request, which must not get to run script in the page by it.
QString QELEventBuilder::opening() const
{
    if (!isDottedIdentifier(m_function) || m_event.isEmpty())
        return {};
    // The bracket stays open for the callers to close. The event is in single quotes, so it's is
    // written as 'it\'s'.
    return m_function + '(' + quoted(m_event, '\'');
}

QString QELEventBuilder::javascriptHashMap() const
{
    const QString call = opening();
    if (call.isEmpty())
        return {};
    QStringList members;
    // An event "tick" with the quoted argument "now" named "when" gives app.event.trigger('tick',
    // {"when": "now"}); and without entries the object is {}.
    for (const QELEventBuilderEntry& entry : m_entries)
        members.append(quoted(entry.name) + ": " + written(entry));
    return call + ", {" + members.join(", ") + "});";
}

QString QELEventBuilder::javascriptList() const
{
    QString call = opening();
    if (call.isEmpty())
        return {};
    // Names are left out here, so the order of the add calls decides: the same example gives
    // app.event.trigger('tick', "now");
    for (const QELEventBuilderEntry& entry : m_entries)
        call += ", " + written(entry);
    return call + ");";
}

} // namespace lumora
