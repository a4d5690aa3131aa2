/*
 * Puts the shared paging on a full screen of its own, with a toolbar, two edge strips that turn
 * the page and a tap that toggles the bars. viewDidLoad() builds the views, and viewDidAppear()
 * then shows the document. The toolbar's dismissal and the failure view's way back both end in
 * dismissButtonTapped().
 */
#include "screens/pdf/reader_controller.h"

#include "kits/geometry/accessors.h"
#include "platform/ui/application.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"

#include <QFileInfo>

namespace lumora {

namespace {

constexpr float kToolbarHeight = 44;

} // namespace

std::shared_ptr<TolvoViewController> TolvoViewController::withTolvoDocument(TolvoDocumentPtr document)
{
    return document ? make<TolvoViewController>(std::move(document)) : nullptr;
}

TolvoViewController::TolvoViewController(TolvoDocumentPtr document)
    : PDFPaging(*this, std::move(document))
{
}

void TolvoViewController::setup()
{
    ViewController::setup();
    observeApplication();
}

void TolvoViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Color::black());
    Application::shared().setStatusBarHidden(true);
    // Comes before the toolbar and the tap zones, which are placed relative to the page bar and
    // the scroll view.
    setUpPaging();
    addToolbar();
    addTapZone(0, Flexible::RightMargin, [this] { prevPage(); });
    addTapZone(boundsWidth(view()) - kTapZoneWidth, Flexible::LeftMargin, [this] { nextPage(); });

    const auto tap = make<TapGestureRecognizer>();
    tap->setDelegate(weakPaging());
    tap->addAction(lifetime(), [this] { toggleBars(); });
    view()->addGestureRecognizer(tap);
}

void TolvoViewController::addToolbar()
{
    // Without a title the file name serves, less its last suffix: "may.issue.pdf" shows as
    // "may.issue".
    const QString shownTitle = title().isEmpty() ? QFileInfo(document()->fileName()).completeBaseName() : title();
    m_mainToolbar = make<TolvoMainToolbar>(Rect{0, 0, boundsWidth(view()), kToolbarHeight}, shownTitle);
    m_mainToolbar->setDelegate(weak(this));
    view()->insertSubviewBelow(m_mainToolbar, mainPagebar().get());
}

void TolvoViewController::addTapZone(float x, Flexible margin, Task turn)
{
    const auto zone = make<Button>(Rect{x, 0, kTapZoneWidth, boundsHeight(view())});
    zone->setAutoresizing(margin | Flexible::Height);
    // The strip is a button and not a scroll view, so gestureShouldReceiveTouch() turns its
    // touches away, and a page turn does not toggle the bars as well.
    zone->addAction(ControlEvent::TouchDown, lifetime(), std::move(turn));
    // Directly above the pages, and so beneath both bars, which get their touches first where they
    // overlap a strip.
    view()->insertSubviewAbove(zone, scrollView().get());
}

void TolvoViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    showDocument();
}

void TolvoViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    Application::shared().setStatusBarHidden(false);
}

void TolvoViewController::moveBars(bool hidden)
{
    Application::shared().setStatusBarHidden(hidden, StatusBarAnimation::Fade);
    hidden ? m_mainToolbar->hideToolbar() : m_mainToolbar->showToolbar();
}

bool TolvoViewController::gestureShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer& other)
{
    return dynamic_cast<TapGestureRecognizer*>(&other) != nullptr;
}

void TolvoViewController::dismissButtonTapped()
{
    // The delegate may let go of the last reference to this controller, which must last until the
    // call returns.
    const auto keptAlive = strong(this);
    document()->saveTolvoDocument();
    if (const auto delegate = m_delegate.lock())
        delegate->dismissTolvoViewController(*this);
}

} // namespace lumora
