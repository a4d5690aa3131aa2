/*
 * Makes the ready-made activities from one class, which is given a type, a title and two
 * functions: one decides whether the content suits, the other does the work. The work is done
 * inside perform(), which passes the result to `done` before it returns. Copying writes to the
 * clipboard, while mail and browser hand a URL to the application.
 */
#include "platform/ui/controls/share_activity.h"

#include "platform/ui/application.h"

#include <QClipboard>
#include <QGuiApplication>

namespace lumora {
namespace {

class StandardActivity final : public ShareActivity {
public:
    using Question = std::function<bool(const ShareContent&)>;

    StandardActivity(QString type, QString title, Question isPossible, Question run)
        : m_type(std::move(type))
        , m_title(std::move(title))
        , m_isPossible(std::move(isPossible))
        , m_run(std::move(run))
    {
    }

    QString type() const override { return m_type; }
    QString title() const override { return m_title; }
    // The type is also part of the picture's name, so a new type needs a picture to match, such as
    // "share_copy" for "copy".
    Image image() const override { return Image::named("share_" + m_type); }
    bool canPerform(const ShareContent& content) const override { return m_isPossible(content); }
    void perform(const ShareContent& content, Completion done) override { done(m_run(content)); }

private:
    QString m_type;
    QString m_title;
    Question m_isPossible;
    Question m_run;
};

// Everything is escaped, so that a headline cannot add a recipient or an attachment.
QUrl mailUrl(const ShareContent& content)
{
    QStringList paragraphs{content.text, content.url.toString(QUrl::FullyEncoded)};
    // Without this, a missing text or address would leave an empty paragraph in the body.
    paragraphs.removeAll({});
    // simplified() below turns line breaks into spaces, since a subject is a single line.
    const QString subject = content.subject.isEmpty() ? content.text : content.subject;
    // The parts are encoded already, and fromEncoded() keeps them so: an "&" in a headline stays
    // "%26" and does not begin a new field.
    return QUrl::fromEncoded("mailto:?subject=" + QUrl::toPercentEncoding(subject.simplified())
        + "&body=" + QUrl::toPercentEncoding(paragraphs.join("\r\n\r\n")));
}

} // namespace

ShareActivityPtr copyLinkActivity()
{
    return std::make_shared<StandardActivity>(
        "copy", "Kopier lenke", [](const ShareContent& content) { return !content.url.isEmpty(); },
        [](const ShareContent& content) {
            QGuiApplication::clipboard()->setText(content.url.toString(QUrl::FullyEncoded));
            return true;
        });
}

ShareActivityPtr mailActivity()
{
    return std::make_shared<StandardActivity>(
        "mail", "Send på e-post", [](const ShareContent&) { return true; },
        [](const ShareContent& content) { return Application::shared().openUrl(mailUrl(content)); });
}

ShareActivityPtr openInBrowserActivity(const QUrl& url)
{
    // Holds its own copy of the address, because the activity outlives this call. Both functions
    // below ask it, so the address that is checked is the one that is opened.
    const auto addressOf = [url](const ShareContent& content) { return url.isEmpty() ? content.url : url; };
    return std::make_shared<StandardActivity>(
        "browser", "Åpne i nettleser",
        [addressOf](const ShareContent& content) {
            // QUrl gives the scheme in lower case, so "HTTPS" passes too. An empty address has no
            // scheme, and the activity is then not offered.
            const QString scheme = addressOf(content).scheme();
            return scheme == "http" || scheme == "https";
        },
        [addressOf](const ShareContent& content) { return Application::shared().openUrl(addressOf(content)); });
}

Image printActivityImage() { return Image::named("share_print"); }

} // namespace lumora
