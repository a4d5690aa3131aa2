/*
 * Makes a PDF file of what an address holds, and copies it into a folder on request.
 * printoutOfAddress() fetches the address and looks at how the answer starts: a PDF is written to
 * the draft's file as it came, and for anything else a web view loads the address itself and
 * prints into that file. Either way finished() then opens the file, counts the pages and draws the
 * preview. The draft is filled in along the way and is const once it is sent.
 */
#include "platform/media/printing/printout.h"

#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/media/pdf_document.h"
#include "platform/net/http_client.h"
#include "platform/reactive/operators.h"
#include "platform/web/web_view.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

namespace lumora {

namespace {

using Draft = std::shared_ptr<Printout>;

constexpr Size kA4{595, 842};
constexpr float kPreviewPixels = 400;
constexpr double kLongestTypesetting = 90;
constexpr int kLongestFileName = 60;

Signal<UrlAnswer> fetch(const QString& url)
{
    return Signal<UrlAnswer>::create([url](const Subscriber<UrlAnswer>& subscriber) {
        const HttpTask task = sendHttpRequest({url}, {[subscriber](Result<UrlAnswer> answer) {
            // Without this, the server's error page would be set and printed as if it were the
            // content.
            if (answer && !answer->response.isSuccess())
                return subscriber.error(statusError(answer->response));
            subscriber.finish(std::move(answer));
        }});
        subscriber.onDispose([task] { task.cancel(); });
    });
}

// Loads a page out of sight, and writes it into the draft's file.
class PageSetter final : public Object, public WebViewDelegate {
public:
    PageSetter(Draft draft, Subscriber<Draft> subscriber)
        : m_draft(std::move(draft))
        , m_subscriber(std::move(subscriber))
    {
    }

    void load(const QString& url)
    {
        m_webView->setDelegate(weak(this));
        m_webView->loadRequest({url});
    }

    void webViewDidFailLoad(WebView&, const Error& error) override { m_subscriber.error(error); }
    void webViewDidFinishLoad(WebView& view) override
    {
        // A page can finish loading more than once, and printing again would write over a file
        // that may already be in use.
        if (std::exchange(m_hasLoaded, true))
            return;
        view.printToPdf(m_draft->path, guarded(this, [this](const Result<>& written) {
            // A page without a title keeps the one that was taken from the address.
            if (!m_webView->title().isEmpty())
                m_draft->title = m_webView->title();
            m_subscriber.finish(written.map([&] { return m_draft; }));
        }));
    }

private:
    const Draft m_draft;
    const Subscriber<Draft> m_subscriber;
    const std::shared_ptr<WebView> m_webView = make<WebView>(Rect::ofSize(kA4));
    bool m_hasLoaded = false;
};

Signal<Draft> setWebPage(const QString& url, const Draft& draft)
{
    return Signal<Draft>::create([=](const Subscriber<Draft>& subscriber) {
        // The dispose handler is what keeps the setter alive while it works, since the web view
        // gets only a weak reference to its delegate.
        const auto setter = make<PageSetter>(draft, subscriber);
        // The web view is let go of on its own thread, and not from inside one of its calls.
        subscriber.onDispose([held = setter]() mutable { mainQueue().async([last = std::move(held)] {}); });
        setter->load(url);
    }) | timeout(kLongestTypesetting);
}

Signal<Draft> keepPdf(const QByteArray& data, const Draft& draft)
{
    return Signal<Draft>::defer([=] {
        return Signal<Draft>::fromResult(replaceFile(draft->path, data).map([&] { return draft; }));
    }) | subscribeOn(backgroundQueue());
}

Result<PrintoutPtr> finished(const Draft& draft)
{
    // No password is given, so a PDF that needs one ends here with an error.
    const auto document = PdfDocument::open(draft->path);
    if (!document)
        return failure(document.error());
    const Size size = (*document)->pageSize(1);
    draft->pageCount = (*document)->pageCount();
    // An A4 page is drawn at 400 / 842, about 0.48 pixels per point, which gives some 283 by 400
    // pixels. The 1 keeps an empty page size from causing a division by zero.
    draft->preview = Image((*document)->render(1, kPreviewPixels / std::max({1.f, size.width, size.height})));
    return draft;
}

// The title is the page's, and must not get to choose a folder.
QString fileNameFor(QString title)
{
    static const QRegularExpression unsafe(R"([^\p{L}\p{N},+-]+)");
    // Each run of other characters becomes one space, so "../a/b: c" ends up as "a b c". Trimming
    // comes after the cut, which may leave a space at the end. A title of nothing but signs
    // becomes "Utskrift".
    const QString name = title.replace(unsafe, " ").left(kLongestFileName).trimmed();
    return name.isEmpty() ? "Utskrift" : name;
}

} // namespace

QString Printout::newPath() { return temporaryFolder() + '/' + QUuid::createUuid().toString(QUuid::Id128) + ".pdf"; }

Printout::~Printout() { QFile::remove(path); }

Signal<PrintoutPtr> printoutOfAddress(const QString& url)
{
    const auto setPages = [url](const UrlAnswer& answer) {
        const auto draft = std::make_shared<Printout>();
        // "report.v2.pdf" gives "report.v2". An address that ends in a slash gives an empty title,
        // which fileNameFor() has a fallback for.
        draft->title = QFileInfo(QUrl(url).fileName()).completeBaseName();
        return PdfDocument::hasPdfSignature(answer.data) ? keepPdf(answer.data, draft) : setWebPage(url, draft);
    };
    // The web view is made on the main queue, while the PDF is opened and drawn on a queue of its
    // own to keep the main one free.
    return fetch(url) | deliverOn(mainQueue()) | flatMap(setPages) | deliverOn(Queue::serial("printout"))
        | tryMap(&finished) | deliverOn(mainQueue());
}

Result<QString> savePrintout(const Printout& printout, const QString& folder)
{
    const QString stem = folder + '/' + fileNameFor(printout.title);
    QString path = stem + ".pdf";
    // If "Rapport.pdf" is taken, "Rapport 2.pdf" is tried, then "Rapport 3.pdf".
    for (int number = 2; QFileInfo::exists(path); ++number)
        path = stem + ' ' + QString::number(number) + ".pdf";
    return readFile(printout.path)
        .and_then([&](const QByteArray& content) { return replaceFile(path, content, Durability::PowerCut); })
        .map([&] { return path; });
}

} // namespace lumora
