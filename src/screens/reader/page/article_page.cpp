#include "screens/reader/page/article_page.h"

#include "core/foundation/localization.h"
#include "core/storage/storage_file_helper.h"
#include "core/webservices/configuration/configuration_manager.h"
#include "kits/animation/easing.h"
#include "kits/geometry/fold_view.h"
#include "platform/base/assert.h"
#include "platform/base/device.h"
#include "platform/reactive/operators.h"
#include "ui/components/extensions/scroll_view_extensions.h"
#include "ui/components/states/load_fail_and_content_view.h"

namespace lumora {
namespace {

constexpr Color kSolidBackgroundColor = Color::gray(243 / 255.f);
constexpr float kFoldShade = 0.2f;
// The engine keeps what each article's pictures and scripts leave behind for as long as its process lives, so that a
// web view that is reused for article after article grows without end. Past this many it is made anew.
constexpr int kArticlesPerRenderer = 8;

} // namespace

QELArticlePage::QELArticlePage(Size size, PageFolding folding)
    : m_size(size)
    , m_folding(folding)
{
}

void QELArticlePage::loadView()
{
    setupRenderer();
    m_container = make<QELLoadFailAndContentView>(Rect::ofSize(m_size));
    m_container->setContentView(m_renderer->view());
    m_container->failView()->onTapToRefreshDo(guarded(this, [this] { reloadPage(); }));
    if (m_folding == PageFolding::Flat)
        return setView(m_container);

    m_foldView = make<HXFoldView>(Rect::ofSize(m_size));
    m_foldView->foldLayer().setAnchorPoint({});
    m_foldView->foldLayer().setFoldAxis(HXFoldAxis::Y);
    m_foldView->setViewToFold(m_container);
    m_foldView->setAutoresizesSubviews(false);
    setView(m_foldView);
}

void QELArticlePage::setupRenderer()
{
    m_renderer = make<QELArticleRendererViewController>(
        bundlePageUrl(QELStorageFileHelper::pathForIntegrationIndexFile(), "integration"));
    m_renderer->setDelegate(weak(this));
    m_renderer->view()->setFrame(Rect::ofSize(m_size));

    QELBridgedWebView& webView = *m_renderer->webView();
    webView.setMediaPlaybackRequiresUserAction(false);
    webView.setAutoresizing(Flexible::RightMargin | Flexible::BottomMargin);
    webView.scrollView()->setBackgroundColor(Color::clear());
    webView.scrollView()->setScrollEnabled(canScrollVertically());
}

void QELArticlePage::viewDidLoad()
{
    QELPage::viewDidLoad();
    view()->setBackgroundColor(kSolidBackgroundColor);
    m_renderer->view()->setBackgroundColor(kSolidBackgroundColor);

    m_renderer->displayState.signal() | skip(1) | subscribe(lifetime(), [this](DisplayState state) {
        if (const auto listener = delegate.lock()) {
            if (state == DisplayState::Fullscreen)
                listener->pageContentGoesFullscreen(*this);
            else
                listener->pageContentEndsFullscreen(*this);
        }
    });

    // The renderer's process can die under a finished page, which would otherwise stay blank.
    m_renderer->webView()->loadState.signal() | subscribe(lifetime(), [this](WebLoadState state) {
        if (state == WebLoadState::Failed && m_rendering == Step::Done)
            renderingFailed(QELIntegrationViewController::createErrorForCode(IntegrationError::NeedsReload));
    });

    // On a first launch the page can be opened before the renderer is unzipped.
    QELConfigurationManager::instance()->requiredFrameworkResourcesIsDownloaded.signal() | deliverOn(mainQueue())
        | subscribe(lifetime(), [this](bool isDownloaded) {
              if (isDownloaded && m_rendering == Step::Failed)
                  reloadPage();
          });
}

// Setting up

bool QELArticlePage::isSetupWithArticle(const QELArticlePageDO& article, const QELPageRunObject& page) const
{
    return m_article && m_article->articleId == article.articleId && m_article->formatName == article.formatName
        && info().subpage == page.subpage;
}

void QELArticlePage::setupWithArticle(const QELArticlePageDO& article, const QELPageRunObject& page)
{
    view();
    if (!isSetupWithArticle(article, page)) {
        prepareForReuse();
        ++m_articlesSetUp;
    }
    m_article = article;
    setInfo(page);
    m_container->contentView()->setUserInteractionEnabled(!page.needsPaywall);
}

bool QELArticlePage::isWornOut() const { return m_articlesSetUp >= kArticlesPerRenderer; }

void QELArticlePage::prepareForReuse()
{
    m_fetch.reset();
    m_fadeIn.reset();
    m_renderer->cancelRendering();
    m_source.reset();
    m_fetching = m_rendering = Step::NotRequested;
    m_loadAllowance = LoadAllowance::Nothing;
    m_labelsNeedUpdate = true;
    visibility = PageVisibility::Far;
    displayingContent.setIfChanged(false);
    loadedContent.setIfChanged(false);
    waitingForContent.setIfChanged(true);

    if (m_tintLayer)
        m_tintLayer->setHidden(true);
    m_container->loadingView()->setTitle({});
    m_container->loadingView()->setText({});
    m_container->showLoadingViewAnimated(false);
    m_renderer->view()->setBackgroundColor(kSolidBackgroundColor);
    m_renderer->webView()->scrollView()->setContentOffset({}, false);
    view()->setHidden(false);
}

// Loading

void QELArticlePage::bumpLoadAllowance(LoadAllowance allowance)
{
    m_loadAllowance = std::max(m_loadAllowance, allowance);
    updateToLoadAllowance();
}

void QELArticlePage::updateToLoadAllowance()
{
    if (!m_article || m_loadAllowance == LoadAllowance::Nothing)
        return;
    if (std::exchange(m_labelsNeedUpdate, false))
        updateLabels();
    if (m_fetching == Step::NotRequested)
        getArticlePageJSON();
    if (m_loadAllowance == LoadAllowance::Render && m_source && m_rendering == Step::NotRequested)
        render();
}

void QELArticlePage::updateLabels()
{
    QELLoadingView& loading = *m_container->loadingView();
    loading.setTitle(m_article->title);
    if (m_renderer->webView()->loadState.get() == WebLoadState::Loading)
        loading.setText(QELLocalizedString("Loading framework"));
    else if (isTablet())
        loading.setText(
            QELLocalizedString("Loading page %i of %i", info().subpage + 1, info().numberOfSubpagesInArticle));
    else
        loading.setText(QELLocalizedString("Loading content..."));
}

void QELArticlePage::getArticlePageJSON()
{
    m_fetching = Step::Requested;
    const auto onPage = [this](const ArticlePageSource& source) {
        // An outdated stored copy comes first, and must give way to the corrected article.
        if (m_source && m_source->json != source.json)
            m_rendering = Step::NotRequested;
        m_source = source;
        m_labelsNeedUpdate = true;
        loadedContent.set(true);
        updateToLoadAllowance();
    };
    const auto onError = [this](const Error& error) {
        // What a stored copy gave before the failure is out of date.
        m_renderer->cancelRendering();
        m_source.reset();
        m_rendering = Step::NotRequested;
        m_fetching = Step::Failed;
        showErrorView(error);
    };
    QELArticlePageStoreSimple(*m_article, info().subpage).getPageAsStringAndAssetsBaseURL()
        | subscribe(m_fetch, onPage, onError);
}

void QELArticlePage::render()
{
    m_rendering = Step::Requested;
    m_renderer->renderPageJSON(
        m_source->json, m_source->assetsBaseUrl, guarded(this, [this](const std::optional<Error>& error) {
            if (!error)
                showContent();
            else if (!error->is(QELIntegrationErrorDomain, int(IntegrationError::Superseded)))
                renderingFailed(*error);
        }));
}

void QELArticlePage::showContent()
{
    m_rendering = Step::Done;
    waitingForContent.setIfChanged(false);
    const Disposable fade;
    m_fadeIn.add(fade);
    m_container->showContentViewAnimated(true, guarded(this, [this, fade] {
        if (fade.isDisposed())
            return;
        m_renderer->view()->setBackgroundColor(Color::black());
        displayingContent.set(true);
        if (const auto listener = delegate.lock())
            listener->pageIsNowDisplayingContent(*this);
    }));
}

void QELArticlePage::renderingFailed(const Error& error)
{
    m_rendering = Step::Failed;
    m_renderer->view()->setBackgroundColor(kSolidBackgroundColor);
    showErrorView(error);
}

void QELArticlePage::showErrorView(const Error& error)
{
    m_fadeIn.reset();
    m_container->showFailViewAnimated(true);
    waitingForContent.setIfChanged(false);
    m_container->failView()->setText(formatText("%@.\n%@.", error.description, error.recoverySuggestion));
    m_container->failView()->setTitle(m_article->title.isEmpty() ? "Kan ikke vise artikkel" : m_article->title);

    if (!displayingContent.get())
        return;
    displayingContent.set(false);
    if (const auto listener = delegate.lock())
        listener->pageStoppedDisplayingContent(*this);
}

void QELArticlePage::reloadPage()
{
    m_container->showLoadingViewAnimated(true);
    waitingForContent.setIfChanged(true);
    for (Step* step : {&m_fetching, &m_rendering}) {
        if (*step == Step::Failed)
            *step = Step::NotRequested;
    }
    if (!QELStorageFileHelper::pathForIntegrationIndexFile().exists())
        QELConfigurationManager::instance()->retryLoadNow();
    updateToLoadAllowance();
}

// Placement

void QELArticlePage::updateWithPositionInfo(const QELPagePositionInfo& info)
{
    LUMORA_ASSERT(
        m_folding == PageFolding::Flat || info.anchorPoint == Point{}, "Folding must have anchorpoint set to zero");
    view()->setAlpha(info.alpha);
    Layer& layer = *view()->layer();
    layer.setAnchorPoint(info.anchorPoint);
    layer.setTransform(info.transform);
    layer.setPosition(info.position);

    if (m_foldView) {
        HXFoldLayer& fold = m_foldView->foldLayer();
        fold.setFoldWidth(info.foldWidth);
        const float facing = fold.dotProductForFold(HXFoldHalf::Second, {0, 0, 1});
        fold.setSecondFoldShadowAlpha(kFoldShade * qelEaseInOutQuintic(1 - facing));
    }
    tintBlack(info.layerTransparency);
}

void QELArticlePage::tintBlack(float opacity)
{
    // A shade that cannot be seen is hidden too, so that it costs nothing to draw.
    const bool isShaded = opacity > 0 && opacity < 1;
    if (isShaded && !m_tintLayer) {
        m_tintLayer = make<Layer>();
        m_tintLayer->disableImplicitAnimations();
        m_tintLayer->setFrame(m_container->bounds());
        m_tintLayer->setBackgroundColor(Color::black());
        m_container->layer()->addSublayer(m_tintLayer);
    }
    if (!m_tintLayer)
        return;
    m_tintLayer->setHidden(!isShaded);
    if (isShaded)
        m_tintLayer->setOpacity(opacity);
}

QString QELArticlePage::description() const
{
    const View* superview = m_foldView ? m_foldView->superview() : m_container ? m_container->superview() : nullptr;
    return formatText("QELArticlePage {\n\tinfo: %@\n\twebView: %@\n\tsuperview: %@\n}", info().description(),
        m_renderer ? m_renderer->webView()->url() : "none", superview ? superview->identifier() : "none");
}

// The web content

bool QELArticlePage::isDisplayingWebview() const { return m_renderer && m_renderer->view()->superview(); }

bool QELArticlePage::canScrollVertically() const { return !isTablet(); }

void QELArticlePage::setScrollToTop()
{
    makeOnlyThisScrollViewScrollToTopOnStatusBarTap(m_renderer->webView()->scrollView().get());
}

bool QELArticlePage::scrollViewIsBusy() const
{
    const ScrollView& scrollView = *m_renderer->webView()->scrollView();
    return scrollView.isTracking() || scrollView.isDecelerating() || scrollView.isDragging();
}

void QELArticlePage::displayShareSheetFromIntegrationViewController(QELIntegrationViewController&)
{
    if (const auto listener = delegate.lock())
        listener->pageWantsToDisplayShareSheet(*this);
}

RefererInfoPtr QELArticlePage::refererInfo()
{
    const auto listener = delegate.lock();
    return listener ? listener->pageWantsRefererInfo(*this) : nullptr;
}

} // namespace lumora
