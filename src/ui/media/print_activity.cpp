/*
 * Makes print activities for the share sheet and opens the print dialog for their address in the
 * key window, when there is one.
 */
#include "ui/media/print_activity.h"

#include "platform/media/printing/print_dialog.h"
#include "platform/ui/application.h"

namespace lumora {

std::shared_ptr<HXPrintActivity> HXPrintActivity::printActivityWithPrintURLString(const QString& url)
{
    const auto activity = std::make_shared<HXPrintActivity>();
    activity->printURL = url;
    return activity;
}

Image HXPrintActivity::image() const { return printActivityImage(); }

bool HXPrintActivity::print() const
{
    Window* window = Application::shared().keyWindow();
    if (window)
        PrintDialog::presentIn(*window, printURL);
    // True means that a window was found, not that anything was printed.
    return window != nullptr;
}

} // namespace lumora
