/*
 * Takes the reader from loading through a choice to an outcome, where each step calls showStatus()
 * to replace the text and the rows of buttons. presentIn() puts the dialog in a scrim, and setup()
 * asks for the printers and then for the printout. offer() turns these into choices, and a chosen
 * one hands its job to run(). The job works in the background and ends in an outcome, or in the
 * same choices again if it fails. Views and members are only touched on the main queue.
 */
#include "platform/media/printing/print_dialog.h"

#include "platform/base/log.h"
#include "platform/media/printing/printers.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/palette.h"
#include "platform/ui/controls/spinner.h"
#include "platform/ui/scrolling/scroll_view.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace lumora {

namespace {

constexpr float kWidth = 300;
constexpr float kMargin = 18;
constexpr float kRowHeight = 48;
constexpr Rect kTitleFrame{kMargin, 14, kWidth - 2 * kMargin, 24};
constexpr Rect kPreviewAreaFrame{0, 50, kWidth, 204};
constexpr Rect kStatusFrame{kMargin, kPreviewAreaFrame.maxY() + 4, kWidth - 2 * kMargin, 52};
// The status frame runs from 258 to 310, so the rows begin at 314.
constexpr float kRowsTop = kStatusFrame.maxY() + 4;
// More than these scroll. Half a row shows that they do.
constexpr float kMostRows = 4.5f;

template<typename T>
Signal<T> inBackground(std::function<Result<T>()> work)
{
    // Deferred, so the work does not run in the caller but on the background queue, once for each
    // subscription. Its value or error comes back on the main queue, where handlers may touch
    // views.
    return Signal<T>::defer([work] { return Signal<T>::fromResult(work()); }) | subscribeOn(backgroundQueue())
        | deliverOn(mainQueue());
}

QString pagesText(int count) { return count == 1 ? "1 side" : QString::number(count) + " sider"; }

} // namespace

std::shared_ptr<PrintDialog> PrintDialog::presentIn(View& host, const QString& url)
{
    const auto scrim = host.add<Scrim>(host.bounds());
    scrim->setBackgroundColor(palette::kScrim);
    const auto dialog = scrim->add<PrintDialog>(url);
    dialog->setCenter(scrim->bounds().center());
    // Escape and a touch outside do the same as the last button, so the dialog can be left at
    // every step.
    scrim->onEscape = scrim->onTouchOutside = guarded(dialog.get(), [&shown = *dialog] { shown.close(); });
    scrim->onKey = guarded(dialog.get(), [&shown = *dialog](const QKeyEvent& event) {
        // The press replaces the buttons.
        const auto buttons = shown.m_buttons;
        return buttons->press(event);
    });
    scrim->open(true);
    return dialog;
}

PrintDialog::PrintDialog(QString url)
    : m_url(std::move(url))
    , m_saveFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
{
}

void PrintDialog::setup()
{
    View::setup();
    setIdentifier("print dialog");
    setAutoresizing(Flexible::Margins);
    m_panel = makePanel();
    addSubview(m_panel);

    const auto title = m_panel->add<Label>(kTitleFrame);
    title->setText("Skriv ut");
    title->setFont(Font::boldSystem(17));
    title->setTextColor(palette::kText);
    title->setTextAlignment(TextAlignment::Center);

    m_panel->add<View>(kPreviewAreaFrame)->setBackgroundColor(palette::kGroupedBackground);
    m_preview = m_panel->add<ImageView>(kPreviewAreaFrame.insetBy(kMargin, 12));
    m_preview->setContentMode(ContentMode::ScaleAspectFit);
    m_spinner = m_panel->add<Spinner>(SpinnerStyle::Gray);
    m_spinner->setCenter(kPreviewAreaFrame.center());
    m_spinner->startAnimating();

    m_status = m_panel->add<Label>(kStatusFrame);
    m_status->setFont(Font::system(13));
    m_status->setTextColor(palette::kSecondaryText);
    m_status->setTextAlignment(TextAlignment::Center);
    m_status->setNumberOfLines(3);
    showStatus("Gjør klar utskriften …", {}, "Avbryt");

    // The names come first, so that m_printers is filled when offer() builds its rows. The
    // subscription is tied to lifetime(), which close() ends, so a late printout is not offered in
    // a closed dialog.
    inBackground<QStringList>(printerNames) | doNext([this](const QStringList& names) { m_printers = names; })
        | flatMap([url = m_url](const QStringList&) { return printoutOfAddress(url); })
        | subscribe(
            lifetime(), [this](const PrintoutPtr& printout) { offer(printout); },
            [this](const Error& error) {
                LOG_INFO("Nothing to print: %@", error);
                m_spinner->stopAnimating();
                showStatus("Kunne ikke hente siden som skal skrives ut.", {}, "Lukk");
            });
}

void PrintDialog::offer(const PrintoutPtr& printout)
{
    // Kept for run(), which offers the same choices again after a failed job.
    m_printout = printout;
    m_spinner->stopAnimating();
    m_preview->setImage(printout->preview);

    std::vector<Choice> choices;
    for (const QString& name : m_printers) {
        // The job holds the printout, since the PDF file is deleted with it. The file is thus
        // still there if the dialog goes away while the job runs.
        const auto print = [printout, name] {
            return printPdfFile(printout->path, printout->title, {name}).map([&] { return "Sendt til " + name; });
        };
        choices.push_back({name, [this, print] { run(print, "Skriveren tok ikke imot utskriften."); }});
    }
    choices.push_back(
        {"Lagre som PDF", [this, printout] {
             // The folder is copied when the row is pressed, so the job reads nothing from the
             // dialog in the background.
             const auto save = [printout, folder = m_saveFolder] {
                 return savePrintout(*printout, folder).map([](const QString& path) { return "Lagret som " + path; });
             };
             run(save, "Kunne ikke lagre filen.");
         }});
    // Saving is offered even without printers. Two pages then give "2 sider" with "Fant ingen
    // skrivere." on the line below.
    const QString noPrinters = m_printers.isEmpty() ? "\nFant ingen skrivere." : "";
    showStatus(pagesText(printout->pageCount) + noPrinters, std::move(choices), "Avbryt");
}

void PrintDialog::run(std::function<Result<QString>()> job, const QString& failureText)
{
    // With the choices gone, no second job can be started from here while this one runs.
    showStatus("Skriver ut …", {}, "Lukk");
    // Closing the dialog does not call off the job.
    inBackground(std::move(job))
        | subscribeDetached(guarded(this, [this](const QString& outcome) { showStatus(outcome, {}, "Ferdig"); }),
            guarded(this, [this, failureText](const Error& error) {
                LOG_INFO("Printing failed: %@", error);
                // This writes the page count into the status, so the failure text must be set
                // after it.
                offer(m_printout);
                m_status->setText(failureText);
            }));
}

void PrintDialog::showStatus(const QString& status, std::vector<Choice> choices, const QString& closeTitle)
{
    m_status->setText(status);
    // Closing is always the last row, so there is at least one.
    choices.push_back({closeTitle, [this] { close(); }});
    const auto count = float(choices.size());

    if (m_rows)
        m_rows->removeFromSuperview();
    // Three rows take 144 and fit. Five would take 240, so they get 4.5 * 48 = 216 and scroll.
    const auto rows = m_panel->add<ScrollView>(Rect{0, kRowsTop, kWidth, std::min(count, kMostRows) * kRowHeight});
    rows->setContentSize({kWidth, count * kRowHeight});
    m_rows = rows;
    m_buttons = std::make_shared<ButtonRing>();
    float top = 0;
    for (const Choice& choice : choices) {
        // A button answers one press only, so a double click does not start two jobs.
        const auto button = rows->add<DialogButton>(Rect{0, top, kWidth, kRowHeight}, choice.title);
        // Later, since the choice takes this button away.
        button->signalFor(ControlEvent::TouchUpInside) | take(1) | deliverOn(mainQueue())
            | subscribe(button->lifetime(), guarded(this, choice.action));
        // Compared by address, so a printer that happens to have the same title does not turn
        // bold.
        if (&choice == &choices.back())
            button->titleLabel()->setFont(Font::boldSystem(16));
        addHairline(*rows, {0, top, kWidth, 1});
        m_buttons->add(button);
        top += kRowHeight;
    }

    // Two rows make the dialog 314 + 96 = 410 high, and it never gets higher than 314 + 216 = 530.
    setBounds({0, 0, kWidth, rows->frame().maxY()});
    m_panel->setFrame(bounds());
}

void PrintDialog::close()
{
    // This stops the loading that setup() began. A job from run() is detached and goes on.
    lifetime().end();
    if (auto* scrim = dynamic_cast<Scrim*>(superview()))
        scrim->close(true);
}

} // namespace lumora
