/*
 * Keeps a reader's pages in step with an issue that can change while it is read. A new issue or a
 * change of access leads to setupWithIssue, which builds a run of pages, asks the store where the
 * reader should be in it, publishes the issue in m_issue and has the pager lay it out. Jumps to an
 * article wait for m_issue, so they can be asked for before anything has loaded. The pager reports
 * back through currentPathChanged and scrollingCameToRest. Paths are indices into the laid-out
 * issue, so the two have to be replaced together.
 */
#include "screens/reader/article_page_scroller.h"

#include "core/account/user_service.h"
#include "core/foundation/signal_extensions.h"
#include "platform/base/assert.h"
#include "platform/base/device.h"
#include "platform/base/log.h"
#include "screens/reader/page/article_page.h"
#include "screens/reader/paging/pager.h"
#include "screens/webcontent/paywall_controller.h"
#include "ui/components/extensions/view_extensions.h"
#include "ui/components/states/load_fail_and_content_view.h"
#include "ui/navigation/drop_down_menu.h"

namespace lumora {
namespace {

constexpr double kRebuildCheckInterval = 0.4;
constexpr double kCompletionDelay = 0.05;

PagePtr makeArticlePage(Size size, const QELPageRunKind& kind)
{
    return make<QELArticlePage>(size, kind.useFoldEffect() ? PageFolding::Foldable : PageFolding::Flat);
}

QString titleOf(const QELArticleSummary& summary) { return summary.anyFormat() ? summary.anyFormat()->title : ""; }

// Sends `progress` and completes, as soon as the flag is set.
Signal<float> onceSet(const Property<bool>& flag, float progress)
{
    return flag.signal() | filter([](bool isSet) { return isSet; }) | take(1) | map([progress] { return progress; });
}

} // namespace

ScrollerStorePtr QELArticlePageScroller::defaultStoreWithPublicationId(const QString& publicationId)
{
    return std::make_shared<QELArticlePageScrollerStoreSimple>(publicationId);
}

IssueModelPtr QELArticlePageScroller::defaultModelForIssueId(const QString& issueId, const QString& publicationId)
{
    return make<QELAutoUpdatedIssueModel>(issueId, publicationId);
}

QELArticlePageScroller::QELArticlePageScroller(ScrollerStorePtr store, IssueModelPtr model, PageFactory pageFactory)
    : m_store(store)
    , m_model(model)
    , m_pageFactory(pageFactory ? std::move(pageFactory) : makeArticlePage)
{
    // The members above copy the pointers instead of moving them, so that the parameters can still
    // be checked here.
    LUMORA_ASSERT_PARAMETER(store != nullptr);
    LUMORA_ASSERT_PARAMETER(model != nullptr);
}

QELArticlePageScroller::QELArticlePageScroller(const QString& issueId, const QString& publicationId)
    : QELArticlePageScroller(
        defaultStoreWithPublicationId(publicationId), defaultModelForIssueId(issueId, publicationId))
{
}

QELArticlePageScroller::~QELArticlePageScroller() = default;

void QELArticlePageScroller::setup()
{
    QELViewController::setup();

    // makePage reads m_pager, which is null until the Pager has been made, so the Pager must not
    // call it from its constructor. articleFor needs an issue that is laid out.
    const auto makePage = [this] { return m_pageFactory(m_pager->pageSize(), *m_store->pageRunKind()); };
    const auto articleFor = [this](const QELPageRunObject& page) {
        return QELArticlePageDO::fromSummary(
            articleSummaryAt(page), m_model->issueId(), m_model->publicationId(), m_activeFormat);
    };
    m_pager = make<Pager>(m_store->pageRunKind(), LivePages::Source{makePage, articleFor, weak(this)});
    m_pager->currentPathChangedSignal() | subscribe(lifetime(), [this] { currentPathChanged(); });
    m_pager->cameToRestSignal() | subscribe(lifetime(), [this] { scrollingCameToRest(); });

    followIssueAndAccess();
}

void QELArticlePageScroller::loadView()
{
    m_loadFailAndContentView = make<QELLoadFailAndContentView>(m_pager->scrollView());
    m_loadFailAndContentView->setClipsToBounds(true);
    setView(m_loadFailAndContentView);
}

void QELArticlePageScroller::viewDidLoad()
{
    QELViewController::viewDidLoad();
    // On a tablet the top bar floats over the pages.
    m_pager->scrollView()->setFrame(isTablet() ? view()->bounds() : visibleRectWithoutTopBar());
    setupTopBar();
    setupGestures();
    showAppropriateViewAccordingToModel();
    setupDropDownMenu();
}

const std::optional<QELPageRunObject>& QELArticlePageScroller::currentPath() const { return m_pager->currentPath(); }
PagePtr QELArticlePageScroller::currentPage() const { return m_pager->currentPage(); }

const QELArticleSummary& QELArticlePageScroller::articleSummaryAt(const QELPageRunObject& page) const
{
    // The path must belong to the run that is laid out, since its index goes straight into the
    // list of the present issue.
    return *issue()->sortedArticleList()[page.article];
}

const QELSection& QELArticlePageScroller::sectionAt(const QELPageRunObject& page) const
{
    return *issue()->sections()[page.section];
}

// Following the issue

void QELArticlePageScroller::showAppropriateViewAccordingToModel()
{
    m_loadFailAndContentView->failView()->onTapToRefreshDo(guarded(this, [this] { m_model->retryLoadNow(); }));

    // Ends both subscriptions below at the first layout, so that a later failure or reload does
    // not cover pages that are being read.
    const Signal<IssuePtr> laidOut = m_issue.signal() | skipNull() | take(1);
    m_model->loadError.signal() | takeUntil(laidOut) | skipNull()
        | subscribe(lifetime(), [this](const std::optional<Error>& error) { showLoadError(*error); });
    m_model->isLoadingNow.signal() | takeUntil(laidOut) | subscribe(lifetime(), [this](bool isLoading) {
        if (isLoading)
            m_loadFailAndContentView->showLoadingViewAnimated(false);
    });
    laidOut | subscribe(lifetime(), [this] { m_loadFailAndContentView->showContentViewAnimated(true); });
}

void QELArticlePageScroller::setStyle(ScreenStyle style, BarAnimation animation)
{
    // Loading the view may show at once a failure that came before it.
    view();
    const bool showsFailure = m_loadFailAndContentView->contentState() == ContentState::Failed;
    QELViewController::setStyle(showsFailure && !showsTopBar(style) ? ScreenStyle::BothBars : style, animation);
}

void QELArticlePageScroller::showLoadError(const Error& error)
{
    m_loadFailAndContentView->failView()->setTitleAndTextUsingError(error);
    m_loadFailAndContentView->showFailViewAnimated(false);
    setStyle(ScreenStyle::BothBars, BarAnimation::Slide);
}

void QELArticlePageScroller::followIssueAndAccess()
{
    // combineLatest waits for a value from each side, so without the initial Unit the first issue
    // would be held until the access changed. Later, a change of access sends the same issue
    // again, which rebuilds the run.
    const Signal<Unit> accessChanges = kQELUserServiceUserAccessDidChangeNotification.signal() | startWith(Unit());
    combineLatest(m_model->issue.signal() | skipNull(), accessChanges) | deliverOn(mainQueue())
        | hxs_discardAllButLatestAndIgnoreWhile([this] { return !canRefresh(); }, kRebuildCheckInterval)
        | subscribe(lifetime(), [this](const std::tuple<IssuePtr, Unit>& latest) { setupWithIssue(get<0>(latest)); });
}

// Rebuilding would replace pages in the reader's hands, so it waits while the pager is busy, the
// current page's scroll view is busy or the paywall receives input. Before the first layout there
// is no page, and that does not block.
bool QELArticlePageScroller::canRefresh() const
{
    const PagePtr page = currentPage();
    const bool isTyping = m_paywallController && m_paywallController->paywallIsReceivingUserInput();
    return !m_pager->isBusy() && !isTyping && !(page && page->scrollViewIsBusy());
}

void QELArticlePageScroller::setupWithIssue(const IssuePtr& newIssue)
{
    // The view has to exist by now: the steps below use the failure view and the menu, which are
    // set up while it loads.
    view();
    QELPageRunTable::Sections sections;
    for (const SectionPtr& section : newIssue->sections())
        sections.push_back(newIssue->summariesForSection(*section));
    auto run = QELPageRunTable::fromGroupedArticleSummaries(sections, m_activeFormat);
    if (!run) {
        LOG_WARNING("[ARTICLE-PAGE-SCROLLER] Issue %@ has no articles, or one without an id", newIssue->issueId);
        // An unusable update leaves the pages on show as they are, and the error appears only when
        // no issue is laid out.
        if (!issue())
            showLoadError(run.error());
        return;
    }

    const std::optional<QELPageRunObject> from = currentPath();
    // Read before m_issue changes, because the old path may pick another article, or none, from
    // the new list.
    const QString fromTitle = from ? titleOf(articleSummaryAt(*from)) : "";
    const QELPageRunObject to = m_store->newActivePathWhenUpdatingPageRunTable(*run, from);
    // Set before layOut, as the pages and currentPathChanged look up their articles in the new
    // issue.
    m_issue.set(newIssue);
    updateDropDownMenuItems();
    m_pager->layOut(std::move(*run), to);

    if (from) {
        LOG_INFO(
            R"([ARTICLE-PAGE-SCROLLER] Updated with issue. Was positioned at %i.%i ("%@"). Is now at %i.%i ("%@"))",
            from->article, from->subpage, fromTitle, to.article, to.subpage, titleOf(articleSummaryAt(to)));
    }
}

// Going to an article

std::optional<size_t> QELArticlePageScroller::articleIndexForArticleWithId(const QString& articleId) const
{
    return issue() ? issue()->indexOfArticleWithID(articleId) : std::nullopt;
}

Signal<IssuePtr> QELArticlePageScroller::readyToScrollSignal() const
{
    // m_issue is set before the pager has laid out its run. Delivery through the main queue lets
    // setupWithIssue finish first, so that a jump finds the new run in place.
    return m_issue.signal() | skipNull() | take(1) | deliverOn(mainQueue());
}

// Nothing loads until the task has run, since the first layout is at the first pages, which the reader may never see.
void QELArticlePageScroller::whenReadyToScroll(Task task)
{
    const Disposable hold = m_pager->holdBackLoading();
    readyToScrollSignal() | subscribe(lifetime(), [self = weak(this), hold, task = std::move(task)] {
        // Tasks use a bare this, so the screen is kept alive until the task has returned and the
        // hold is released.
        const auto keptAlive = self.lock();
        task();
        hold.dispose();
    });
}

Signal<float> QELArticlePageScroller::displayArticleWithId(const QString& articleId)
{
    const auto display = [self = weak(this), articleId](const Subscriber<float>& subscriber) {
        const auto screen = self.lock();
        if (!screen)
            return subscriber.error({});
        subscriber.next(0.2f);
        screen->whenReadyToScroll([subscriber] { subscriber.next(0.4f); });
        // The callback waits along with the jump, perhaps without end, so it takes a plain
        // pointer: a shared one would keep the screen alive for as long.
        screen->displayArticleWithId(articleId, false, [subscriber, screen = screen.get()](bool found) {
            if (!found)
                return subscriber.error({});
            // Holds back completion for 0.05 seconds after the last value. The load steps 0.25,
            // 0.5, 0.75 and 1 come out as 0.7, 0.8, 0.9 and 1, following the 0.2 and 0.4 sent
            // above.
            const Signal<float> pause = Signal<float>::empty() | delay(kCompletionDelay);
            concat(screen->loadProgressSignal() | map([](float progress) { return 0.6f + 0.4f * progress; }), pause)
                .forwardTo(subscriber);
        });
    };
    return Signal<float>::create(display) | replayLazily();
}

void QELArticlePageScroller::displayArticleWithId(
    const QString& articleId, bool animated, std::function<void(bool found)> onDone)
{
    // The capture copies articleId, since the caller's string may be gone when the issue arrives.
    // The index is looked up only then, as it belongs to the issue that is laid out.
    whenReadyToScroll([=, this] {
        const auto report = [onDone](bool found) {
            if (onDone)
                onDone(found);
        };
        if (const auto index = articleIndexForArticleWithId(articleId))
            m_pager->scrollToArticle(int(*index), 0, animated, [report](bool) { report(true); });
        else
            report(false);
    });
}

void QELArticlePageScroller::displayArticleAtIndex(int article, int subpage, bool animated)
{
    whenReadyToScroll([=, this] { m_pager->scrollToArticle(article, subpage, animated); });
}

// The run is laid out by now, which is the first half of the work.
Signal<float> QELArticlePageScroller::loadProgressSignal()
{
    const auto waitFor = [this](Property<bool> QELPage::*flag, float progress) {
        // defer reads currentPage() only when the step before has completed, so each wait looks at
        // the page that is current then.
        return Signal<float>::defer(guarded(this, [=, this] { return onceSet(*currentPage().*flag, progress); }));
    };
    return concat(Signal<float>::just(0.25f), Signal<float>::just(0.5f), waitFor(&QELPage::loadedContent, 0.75f),
        waitFor(&QELPage::displayingContent, 1));
}

// What the pager reports

void QELArticlePageScroller::currentPathChanged()
{
    const QELPageRunObject path = *currentPath();
    // Without the comparison, a section that the menu already shows would be selected a second
    // time from here.
    if (m_dropDownMenu->currentlySelectedIndex() != path.section)
        m_dropDownMenu->selectButtonAtIndex(path.section, SelectionCause::Code);
    m_shareButton->setEnabled(shareButtonShouldBeEnabled());
    setAppropriateScrollViewToScrollsToTopOnStatusBarTap();
    if (const auto listener = delegate.lock())
        listener->articlePageScrollerScrolledToPagePath(*this, path, articleSummaryAt(path));
}

void QELArticlePageScroller::scrollingCameToRest()
{
    // After a jump, the current page has only now come alive.
    setAppropriateScrollViewToScrollsToTopOnStatusBarTap();
    // The paywall and the report wait for rest, so that pages which merely pass by set off
    // neither.
    updatePaywallVisibility();
    reportPageIfReaderStays();
}

} // namespace lumora
