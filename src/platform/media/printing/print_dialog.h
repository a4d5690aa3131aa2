// Shows the first page of what an address holds, and sends it all to a printer or into a PDF file. It says itself how
// that went. The arrows, Tab, Enter and Escape work in it.
#pragma once

#include "platform/media/printing/printout.h"
#include "platform/ui/controls/dialog_parts.h"

namespace lumora {

class Spinner;

class PrintDialog final : public View {
public:
    // In the middle of `host`, which keeps it until it is closed.
    static std::shared_ptr<PrintDialog> presentIn(View& host, const QString& url);

    explicit PrintDialog(QString url);

    // The desktop's folder for documents unless set.
    void setSaveFolder(QString folder) { m_saveFolder = std::move(folder); }
    void close();

protected:
    void setup() override;

private:
    struct Choice {
        QString title;
        Task action;
    };

    void offer(const PrintoutPtr&);
    void showStatus(const QString&, std::vector<Choice>, const QString& closeTitle);
    // The job runs in the background, and answers what to tell the reader.
    void run(std::function<Result<QString>()> job, const QString& failureText);

    const QString m_url;
    QString m_saveFolder;
    QStringList m_printers;
    PrintoutPtr m_printout;

    ViewPtr m_panel;
    std::shared_ptr<ImageView> m_preview;
    std::shared_ptr<Spinner> m_spinner;
    std::shared_ptr<Label> m_status;
    ViewPtr m_rows;
    std::shared_ptr<ButtonRing> m_buttons;
};

} // namespace lumora
