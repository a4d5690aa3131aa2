// The share sheet's row for printing what an address shows.
#pragma once

#include "platform/ui/controls/share_activity.h"

namespace lumora {

class HXPrintActivity final : public ShareActivity {
public:
    static std::shared_ptr<HXPrintActivity> printActivityWithPrintURLString(const QString& url);

    QString type() const override { return "print"; }
    QString title() const override { return "Skriv ut"; }
    Image image() const override;
    // The print dialog says itself how it went, and printing is no share, so the sheet is told nothing.
    void perform(const ShareContent&, Completion) override { print(); }

    // Opens the print dialog. Answers false when there is no window to show it in.
    bool print() const;

    QString printURL;
};

} // namespace lumora
