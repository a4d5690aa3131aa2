// What an address shows, set as pages. Main thread only.
#pragma once

#include "platform/graphics/image.h"
#include "platform/reactive/signal.h"

namespace lumora {

struct Printout {
    // A PDF file, which is deleted with the printout.
    const QString path = newPath();
    // The page's own title, or else the last piece of the address.
    QString title;
    int pageCount = 0;
    // The first page, small.
    Image preview;

    Printout() = default;
    Printout(const Printout&) = delete;
    ~Printout();

private:
    static QString newPath();
};

using PrintoutPtr = std::shared_ptr<const Printout>;

// A PDF is taken as it is, and the web engine sets everything else. Sends once, on the main thread.
Signal<PrintoutPtr> printoutOfAddress(const QString& url);

// Copies the printout into the folder, under its title and never over another file. Answers the path. Any thread.
Result<QString> savePrintout(const Printout&, const QString& folder);

} // namespace lumora
