/*
 * Centres a short message with the error's description, its reason and a button.
 * PDFPaging::showFailure() adds it over the hidden pages and closes the screen on its signal. The
 * button is made in setup(), so goBackSignal() can only be called after that.
 */
#include "screens/pdf/views/failure_view.h"

#include "core/foundation/localization.h"
#include "platform/ui/controls/button.h"

namespace lumora {

namespace {

constexpr Size kMessageSize{300, 130};

} // namespace

PDFFailureView::PDFFailureView(const Rect& frame, Error error)
    : View(frame)
    , m_error(std::move(error))
{
}

void PDFFailureView::setup()
{
    View::setup();
    setAutoresizing(Flexible::Size);
    const auto message = add<View>(Rect::around(bounds().center(), kMessageSize));
    // The box keeps its size and only its margins give, so it stays centred when the screen
    // rotates.
    message->setAutoresizing(Flexible::Margins);

    const auto addLine = [&](float top, const QString& text, const Font& font, Color color) {
        const auto label = message->add<Label>(Rect{0, top, kMessageSize.width, 28});
        label->setText(text);
        label->setFont(font);
        label->setTextColor(color);
        label->setTextAlignment(TextAlignment::Center);
    };
    addLine(0, m_error.description, Font::boldSystem(18), Color::white());
    addLine(30, m_error.failureReason, Font::system(15), Color::gray(0.7f));

    // Placed by its centre: 42 high around 105, it spans 84 to 126, below the second line, which
    // ends at 58, and inside the box's 130.
    m_button = message->add<Button>(Rect::around({kMessageSize.width / 2, 105}, {140, 42}));
    m_button->setTitle(QELLocalizedString("Go back"));
    m_button->titleLabel()->setFont(Font::system(15));
    m_button->setBackgroundColor(Color::gray(1, 0.16f));
    m_button->layer()->setCornerRadius(8);
}

Signal<Unit> PDFFailureView::goBackSignal() const { return m_button->signalFor(ControlEvent::TouchUpInside); }

} // namespace lumora
