// The two programs that are compared: the app (subject/) and a bare Qt Quick reader (reference/). Each is a process of
// its own, so that it starts cold and its memory and processor time are its own.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>

namespace lumora {

class Newsstand;

// An issue of 150 articles for each publication, none of which downloads itself during a measurement.
Newsstand& newsstand();

class Program {
public:
    ~Program();

    // Throws if the program does not answer.
    QJsonValue ask(const QString& what, QJsonObject arguments = {});

    // These two include the web processes. Pages of memory that processes share are divided between them.
    double megabytes() const;
    double processorSeconds() const;

protected:
    void start(const QString& name, const QStringList& arguments);

private:
    QProcess m_process;
};

class App final : public Program {
public:
    // With an empty home folder. The folder is that of every App, and lasts until the next is made.
    App();

    const QString& rendererUrl() const { return m_rendererUrl; }
    // An article of the newest issue. Returns the seconds until it shows.
    double open(const QString& publicationId, int article);

private:
    QString m_rendererUrl;
};

class BareReader final : public Program {
public:
    explicit BareReader(const QString& rendererUrl);
};

QString articleId(const QString& publicationId, int article);
// What the renderer is sent for each of so many pages, from the first page of that article on.
QJsonArray pagesFrom(const QString& publicationId, int article, int count);

} // namespace lumora
