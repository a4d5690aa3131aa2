/*
 * Shows one web page or HTML text with back, forward, refresh and share buttons, and the address
 * under the title. prepareForFirstLoad() makes the buttons, lays them out for a tablet or a phone,
 * and then adds the address line. After that, numberOfUnfinishedRequestsChanged() brings the
 * address, the spinner and the buttons in line with the web view. The share button and the
 * router's handler for sharing links both end in shareButtonPressed().
 */
#include "screens/webcontent/closed_browser_controller.h"

#include "platform/base/device.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/spinner.h"
#include "platform/ui/special_layers.h"
#include "screens/webcontent/bridge/bridged_web_view_helper.h"
#include "screens/webcontent/web_addresses.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/extensions/image_extensions.h"
#include "ui/components/states/load_fail_and_content_view.h"
#include "ui/components/vector_gfx_helper.h"

namespace lumora {

namespace {

constexpr Size kButtonSize{55, 45};
constexpr Size kRefreshImageSize{28, 23};
constexpr Color kNormalTint = Color::gray(0.2f);
constexpr Color kPressedTint = Color::gray(0.6f);
constexpr Color kDisabledTint = Color::gray(0.8f);

std::shared_ptr<Button> makeButton(const char* identifier)
{
    auto button = make<Button>(Rect::ofSize(kButtonSize));
    button->setIdentifier(identifier);
    return button;
}

// Draws one image in three tints, so the shape stays the same in each state: dark as normal,
// lighter while pressed or selected, and lightest when disabled.
std::shared_ptr<Button> makeMenuButton(const char* identifier, const char* imageName)
{
    const auto button = makeButton(identifier);
    const Image image = Image::named(imageName);
    setColor(*button, kNormalTint, Color::clear(), {}, {ControlState::Normal}, image);
    setColor(*button, kPressedTint, Color::clear(), {}, {ControlState::Highlighted, ControlState::Selected}, image);
    setColor(*button, kDisabledTint, Color::clear(), {}, {ControlState::Disabled}, image);
    return button;
}

} // namespace

QELClosedBrowserController::QELClosedBrowserController(const QString& url)
    : WebPageScreen(UrlRequest{url})
{
}

QELClosedBrowserController::QELClosedBrowserController(const QString& html, const QString& baseURL)
    : WebPageScreen(html, baseURL)
{
}

void QELClosedBrowserController::setup()
{
    WebPageScreen::setup();
    // The handler shares from m_shareButton, so it relies on prepareForFirstLoad() having set that
    // button before a link arrives.
    mutableRouter().denySharingLinks([this] { shareButtonPressed(); });
}

void QELClosedBrowserController::prepareForFirstLoad()
{
    QELBridgedWebViewHelper::addCallbackForDeviceInfoForWebView(*webView());
    // Goes before the layouts, which place the buttons and the spinner made here.
    setupButtons();
    if (isTablet())
        setupForIpad();
    else
        setupForIphone();
    // Goes after the layout: on a tablet the title has been narrowed by then, and the address line
    // takes its x and width from the title.
    setupAddressLine();
}

void QELClosedBrowserController::setupAddressLine()
{
    const Rect title = titleLabel()->frame();
    titleLabel()->setFrame({title.x, 4, title.width, 20});
    titleLabel()->setFont(QELAppearanceProxy::sharedInstance().primaryMediumFontWithSize(15));

    // The title now reaches from 4 to 24 and this line from 23 to 39, so the two frames overlap by
    // one point.
    m_urlLabel = topNavigationView()->add<Label>(Rect{title.x, 23, title.width, 16});
    m_urlLabel->setAutoresizing(Flexible::Width);
    m_urlLabel->setFont(QELAppearanceProxy::sharedInstance().primaryNormalFontWithSize(11));
    m_urlLabel->setTextColor(Color::gray(0.45f));
    m_urlLabel->setTextAlignment(TextAlignment::Center);
    // Without an initial request the line stays empty until a load reports an address that can be
    // shown.
    if (const auto& request = router().initialDocumentRequest)
        m_urlLabel->setText(strippedURLString(request->url));
}

// Makes the controls but adds none of them to a view, as their places differ between tablet and
// phone. The tap handlers hold a bare `this`, so they are bound to lifetime().
void QELClosedBrowserController::setupButtons()
{
    m_goBackButton = makeMenuButton("browser.back", "gfx_arrow_navigate_back");
    m_goBackButton->onTap(lifetime(), [this] { webView()->goBack(); });
    m_goForwardButton = makeMenuButton("browser.forward", "gfx_arrow_navigate_forward");
    m_goForwardButton->onTap(lifetime(), [this] { webView()->goForward(); });

    m_refreshButton = makeButton("browser.refresh");
    QELVectorGfxHelper::setImagesOnButton(*m_refreshButton, VectorElement::RefreshButton,
        {{ControlState::Normal, kNormalTint}, {ControlState::Highlighted, kPressedTint},
            {ControlState::Selected, kPressedTint}, {ControlState::Disabled, kDisabledTint}},
        kRefreshImageSize);
    m_refreshButton->onTap(lifetime(), [this] { reloadWebView(); });

    m_activityIndicator = make<Spinner>(SpinnerStyle::Gray);
}

void QELClosedBrowserController::setupForIphone()
{
    const Rect screen = view()->bounds();
    const auto toolbar
        = view()->add<View>(Rect{0, screen.height - kButtonSize.height, screen.width, kButtonSize.height},
            make<BlurLayer>(BlurLayer::Style::ExtraLight));
    // The flexible top margin keeps the toolbar at the lower edge when the height of the view
    // changes.
    toolbar->setAutoresizing(Flexible::Width | Flexible::TopMargin);
    toolbar->add<View>(Rect{0, 0, screen.width, 0.5f})->setBackgroundColor(kDisabledTint);
    // Ending above the toolbar keeps what a page fixes to its lower edge within reach.
    loadFailAndContentView()->setFrame(loadFailAndContentView()->frame().insetBy({0, 0, kButtonSize.height, 0}));

    m_shareButton = makeMenuButton("share", "gfx_sharebutton");
    m_shareButton->onTap(lifetime(), [this] { shareButtonPressed(); });
    const std::vector<ViewPtr> buttons{m_goBackButton, m_goForwardButton, m_refreshButton, m_shareButton};
    for (size_t index = 0; index < buttons.size(); ++index) {
        // Each button stands in the middle of an equal share of the width: with 4 buttons on a
        // width of 320 the centres are 40, 120, 200 and 280. Rounding keeps them on whole points,
        // so at 375 the first one moves from 46.875 to 47.
        buttons[index]->setCenter(
            {std::round(screen.width * (index + 0.5f) / buttons.size()), toolbar->bounds().midY()});
        toolbar->addSubview(buttons[index]);
    }
    // The spinner shares the centre of the refresh button, which is hidden while the spinner runs.
    m_activityIndicator->setCenter(m_refreshButton->center());
    toolbar->addSubview(m_activityIndicator);
}

// History stands to the left of the title, and refreshing to the right.
void QELClosedBrowserController::setupForIpad()
{
    const auto shareItem = make<QELTopBarItemViewShareButton>(guarded(this, [this] { shareButtonPressed(); }));
    // The bar item brings its own share button. Keeping it in the same field as the phone's lets
    // the later code enable it and share from it without asking which layout is in use.
    m_shareButton = shareItem->shareButton();
    topBar()->setRightItem(shareItem);

    View& block = *topNavigationView();
    // The back button keeps the frame it was made with, so forward starts one button width, 55,
    // further in.
    m_goForwardButton->setFrame(Rect::at({kButtonSize.width, 0}, kButtonSize));
    // In a block 600 wide this starts at 600 - 55 = 545. The flexible left margin then holds it at
    // the right edge when the width changes.
    m_refreshButton->setFrame(Rect::at({block.bounds().width - kButtonSize.width, 0}, kButtonSize));
    m_refreshButton->setAutoresizing(Flexible::LeftMargin);
    m_activityIndicator->setCenter(m_refreshButton->center());
    m_activityIndicator->setAutoresizing(Flexible::LeftMargin);
    for (const ViewPtr& control :
        {ViewPtr(m_goBackButton), ViewPtr(m_goForwardButton), ViewPtr(m_refreshButton), ViewPtr(m_activityIndicator)})
        block.addSubview(control);
    // Makes room for back and forward side by side, 2 * 55 = 110.
    titleLabel()->setFrame(titleLabel()->frame().insetBy(2 * kButtonSize.width, 0));
}

// Reads the whole state from the web view anew at each call, so it does not matter which request
// began or ended. It uses the label, the spinner and the buttons, so prepareForFirstLoad() must
// have run.
void QELClosedBrowserController::numberOfUnfinishedRequestsChanged()
{
    WebPageScreen::numberOfUnfinishedRequestsChanged();
    const bool isLoading = webView()->activeRequests() > 0;
    const QString url = webView()->url();
    if (isLoading)
        m_activityIndicator->startAnimating();
    else
        m_activityIndicator->stopAnimating();
    m_refreshButton->setHidden(isLoading);
    // An HTML text may have no address worth showing or sharing.
    const bool hasAddress = !url.isEmpty() && schemeOf(url) != "about" && schemeOf(url) != "data";
    // Without such an address the label keeps the last text it had.
    if (hasAddress)
        m_urlLabel->setText(strippedURLString(url));
    m_goBackButton->setEnabled(webView()->canGoBack());
    m_goForwardButton->setEnabled(webView()->canGoForward());
    // Sharing waits until the load has ended. A file address is shown but not shared, as it leads
    // nowhere on another device.
    m_shareButton->setEnabled(!isLoading && hasAddress && schemeOf(url) != "file");
}

QString QELClosedBrowserController::strippedURLString(QString url)
{
    for (const QString prefix : {"http://", "https://", "www."}) {
        if (url.startsWith(prefix))
            url.remove(0, prefix.size());
    }
    return url.startsWith("file://") ? "Nettside" : url;
}

void QELClosedBrowserController::shareButtonPressed() { sharePageFrom(*m_shareButton); }

} // namespace lumora
