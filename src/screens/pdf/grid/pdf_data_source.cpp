/*
 * The grid gets its cells, sizes and layout here, and a tap on a cover gets the screen to push.
 * That screen is an empty wrapper at first. Its ready signal downloads the file, puts the
 * edition's own screen inside the wrapper and completes, while a failure is remembered and shown
 * in an alert when the push is cancelled.
 */
#include "screens/pdf/grid/pdf_data_source.h"

#include "core/foundation/localization.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/alert.h"
#include "screens/archive/layouts.h"
#include "screens/archive/models/publication_store.h"
#include "screens/pdf/document/pdf_manager.h"
#include "screens/pdf/edition_controller.h"
#include "screens/pdf/grid/pdf_cell.h"

namespace lumora {

namespace {

Error downloadError(const Error& cause)
{
    // Domain and code stay those of the cause, and the texts are replaced by ones for the reader.
    return Error{cause.domain, cause.code, QELLocalizedString("The edition could not be opened"),
        QELLocalizedString("The edition could not be downloaded.")}
        .causedBy(cause);
}

Result<Unit> placeEdition(const QString& path, QELViewController& wrapper)
{
    // Opened once just to learn why it fails, since withPDFPath answers a failure with a bare
    // null.
    if (const auto opened = TolvoPDFDocumentCreateUnlocked(QUrl::fromLocalFile(path), {}); !opened)
        return failure(editionErrorFor(opened.error()));
    const auto edition = QELPDFController::withPDFPath(path);
    if (!edition)
        return failure(editionErrorFor({kPdfErrorDomain, int(PdfError::Damaged), "The file is no PDF."}));
    edition->view()->setFrame(wrapper.view()->bounds());
    edition->view()->setAutoresizing(Flexible::Size);
    wrapper.addChild(edition);
    // Beneath the wrapper's top bar, so that the edition does not cover it.
    wrapper.view()->insertSubviewBelow(edition->view(), wrapper.topBar().get());
    return Unit();
}

// Sends the download's progress, and completes once the edition is in place.
Signal<float> loadEdition(const QString& url, const ScreenPtr& wrapper)
{
    if (url.isEmpty())
        return Signal<float>::fail(downloadError(urlError(UrlError::BadUrl)));
    // The download waits for a subscriber. The captured wrapper stays alive until then, and there
    // is a view to place the edition in when the path arrives.
    return Signal<float>::create([=](const Subscriber<float>& ready) {
        const auto response = QELPDFManager::sharedInstance().localFilePathForRemoteResource(url);
        const auto place = [=](const QString& path) {
            if (const auto placed = placeEdition(path, *wrapper); !placed) {
                // The file has to go before the error is sent, or a new attempt would find it on
                // disk and fail in the same way.
                QELPDFManager::sharedInstance().removePDFWithRemoteURL(url);
                ready.error(placed.error());
            }
        };
        // Errors of the progress are dropped and its end is not passed on, so the request alone
        // decides how the load ends.
        ready.onDispose(response.progressSignal | ignoreErrors() | deliverOn(mainQueue())
            | subscribeDetached([ready](float progress) { ready.next(progress); }));
        ready.onDispose(response.requestSignal | deliverOn(mainQueue())
            | subscribeDetached(
                place, [ready](const Error& error) { ready.error(downloadError(error)); },
                [ready] { ready.complete(); }));
    });
}

std::shared_ptr<QELIssueGroupViewPDFCell> dequeueCell(CollectionView& grid, const QELIssueSummary& summary)
{
    const auto cell = grid.dequeue<QELIssueGroupViewPDFCell>(kItemIdentifierRegularCell);
    cell->setupUsingIssueSummary(summary);
    return cell;
}

} // namespace

CoverCellPtr QELIssueGroupViewPDFDataSource::cellWithStore(
    CollectionView& grid, const QELIssueGroupViewStore& store, IndexPath path) const
{
    return dequeueCell(grid, *store.publication.get()->issues.at(path.row));
}

CoverCellPtr QELIssueGroupViewPDFDataSource::cellWithModel(
    CollectionView& grid, const CoverModelPtr& model, IndexPath, SelectedArticleCallback)
{
    QELIssueSummary summary;
    summary.title = model->title;
    summary.numArticles = unsigned(model->numberOfArticles);
    const auto cell = dequeueCell(grid, summary);
    // The summary made here carries just a title and a page count, so the picture is loaded from
    // the model, after the cell has been filled.
    cell->loadImage(model->coverImage, {model->publicationId, model->issueId});
    return cell;
}

QELControllerPushInfo QELIssueGroupViewPDFDataSource::pushInfoForPDFWithIssueSummary(const IssueSummaryPtr& summary)
{
    const auto wrapper = make<QELViewController>();
    wrapper->setStyle(ScreenStyle::FullScreen);
    // Shared by the signal and by onCancel, both of which outlive this call. It stays empty unless
    // the load fails, so a cancel by the reader brings up no alert.
    const auto failed = std::make_shared<std::optional<Error>>();

    QELControllerPushInfo info;
    info.controller = wrapper;
    info.readySignal = loadEdition(summary ? summary->url : QString(), wrapper)
        | doError([failed](const Error& error) { *failed = error; }) | replayLazily();
    info.onCancel = [failed] {
        if (const auto& error = *failed)
            make<Alert>(error->description, error->failureReason, "OK")->show();
    };
    info.allowTimeout = false;
    info.cancelsOnError = true;
    info.controllerIsTranslucent = true;
    return info;
}

QELControllerPushInfo QELIssueGroupViewPDFDataSource::pushInfoForParameters(const QJsonObject&)
{
    // Without a summary the address is empty, and loadEdition answers with a signal that fails at
    // once.
    return pushInfoForPDFWithIssueSummary(nullptr);
}

Size QELIssueGroupViewPDFDataSource::sizeForCellAtIndexPath(IndexPath) const
{
    // The same size as the cell's constructor uses, which its inner layout was measured from.
    return QELIssueGroupViewLayoutPDFPad::kCoverSize;
}

QELIssueGroupViewDataSource::CellClasses QELIssueGroupViewPDFDataSource::cellClasses() const
{
    return {{kItemIdentifierRegularCell, [] { return make<QELIssueGroupViewPDFCell>(); }}};
}

std::shared_ptr<FlowLayout> QELIssueGroupViewPDFDataSource::layoutForCollectionView() const
{
    if (isTablet())
        return make<QELIssueGroupViewLayoutPDFPad>();
    return make<QELIssueGroupViewLayoutPhone>();
}

} // namespace lumora
