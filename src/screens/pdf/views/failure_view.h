// Stands in for the pages of a file that will not open: says why, and offers the way back.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

class Button;

class PDFFailureView final : public View {
public:
    PDFFailureView(const Rect& frame, Error);

    Signal<Unit> goBackSignal() const;

protected:
    void setup() override;

private:
    const Error m_error;
    std::shared_ptr<Button> m_button;
};

} // namespace lumora
