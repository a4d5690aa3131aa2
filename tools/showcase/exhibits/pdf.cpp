// The PDF reader's three screens, in both orientations. The app itself has no way to them.
#include "platform/reactive/operators.h"
#include "platform/ui/rotation.h"
#include "screens/archive/models/publication_store.h"
#include "screens/pdf/document/pdf_manager.h"
#include "screens/pdf/edition_controller.h"
#include "screens/pdf/grid/pdf_cell.h"
#include "screens/pdf/grid/pdf_data_source.h"
#include "screens/pdf/reader_controller.h"
#include "showcase/stage.h"
#include "ui/components/remote_image_view.h"
#include "ui/navigation/controller_transition_helper.h"
#include "ui/navigation/main_controller.h"

#include <QCoreApplication>
#include <QJsonArray>

namespace lumora {

namespace {

// Drives the PDF data source, as the archive's grid drives the others.
class EditionGrid final : public QELViewController, public CollectionViewDataSource, public CollectionViewDelegate {
public:
    int numberOfItems(CollectionView&, int) override
    {
        // The publication is empty until the store has loaded it. The grid then has no items, so
        // the other methods are not asked for a cell before there are issues.
        const PublicationPtr publication = m_store->publication.get();
        return publication ? int(publication->issues.size()) : 0;
    }

    CollectionViewCellPtr cellForItem(CollectionView& grid, IndexPath path) override
    {
        const CoverCellPtr cell = m_dataSource.cellWithStore(grid, *m_store, path);
        // The tag carries the row to pushInfo below, which is given only the cover view. It is set
        // again each time a cell is handed out, since a cell may have served another row before.
        cell->coverImageView()->setTag(path.row);
        m_transitions->manageView(*cell->coverImageView());
        return cell;
    }

    std::optional<Size> sizeForItem(CollectionView&, IndexPath path) override
    {
        return m_dataSource.sizeForCellAtIndexPath(path);
    }

protected:
    void viewDidLoad() override
    {
        QELViewController::viewDidLoad();
        setTitle("PDF-utgaver");
        m_grid = make<CollectionView>(view()->bounds(), m_dataSource.layoutForCollectionView());
        m_grid->setAutoresizing(Flexible::Size);
        m_grid->setBackgroundColor(kIssueGridColor);
        // Each kind of cell is registered before the data source is set, so that cellForItem can
        // get any of them from the grid.
        for (const auto& [identifier, factory] : m_dataSource.cellClasses())
            m_grid->registerView(identifier, factory);
        // The controller owns the grid, so the grid gets only weak references back. Strong ones
        // would keep both alive for good.
        m_grid->setDataSource(weak(this));
        m_grid->setDelegate(weak(this));
        // Index 0 puts the grid behind whatever the base class has already added to the view.
        view()->insertSubview(m_grid, 0);

        // Turns a cover back into its issue through the tag: tag 1 gives issues.at(1). Covers
        // exist only once the publication is there, so it can be read without a check.
        m_transitions->pushInfo = [this](View& cover) {
            return m_dataSource.pushInfoForPDFWithIssueSummary(m_store->publication.get()->issues.at(cover.tag()));
        };
        // After a push, the cover's bar shows that the file has come.
        merge(m_store->publication.signal() | mapToUnit(), m_transitions->isTransitioning.signal() | mapToUnit())
            | subscribe(lifetime(), [this] {
                  // A reload during a transition could replace the very cover that is moving. One
                  // that falls due then is skipped, and the change of isTransitioning to false
                  // triggers it afterwards, so a publication arriving in the middle of a push
                  // still shows.
                  if (!m_transitions->isTransitioning.get())
                      m_grid->reloadData();
              });
    }

private:
    QELIssueGroupViewPDFDataSource m_dataSource;
    const std::shared_ptr<QELIssueGroupViewStore> m_store = make<QELIssueGroupViewStore>(sample::sport);
    const std::shared_ptr<QELControllerTransitionHelper> m_transitions = make<QELControllerTransitionHelper>();
    std::shared_ptr<CollectionView> m_grid;
};

// The reader controller is no screen of the app's, so it is shown inside one.
class ReaderHost final : public QELViewController, public TolvoViewControllerDelegate {
public:
    void show(const TolvoDocumentPtr& document)
    {
        const auto reader = TolvoViewController::withTolvoDocument(document);
        reader->setTitle("Lumora+");
        reader->setDelegate(weak(this));
        setStyle(ScreenStyle::FullScreenLight);
        addChild(reader);
        view()->addSubview(reader->view());
    }

    void dismissTolvoViewController(TolvoViewController&) override
    {
        // The host is what was pushed, with the reader as its child, so closing the reader means
        // popping the host.
        QELMainController::getInstance().popTopMostControllerAnimated(true, true);
    }
};

// The second edition has its pages on their side, and the third is locked.
void showGrid(Stage& stage)
{
    Newsstand& newsstand = stage.newsstand();
    // The listing is changed before the grid and its store are made, so however early the store
    // asks, the edit is in place. The base address is copied into the function, which may run
    // after this one has returned.
    newsstand.editDocument("/api/v1/publications/" + sample::sport, [base = newsstand.baseUrl()](QJsonObject& listing) {
        QJsonArray issues;
        for (const QJsonValue each : listing["issues"].toArray()) {
            QJsonObject issue = each.toObject();
            // The size of the new array is also the index of the issue at hand, as each is
            // appended at the end of its turn. The page counts therefore run 12, 16, 20 and so on.
            const int pages = 12 + 4 * int(issues.size());
            const char* options = issues.size() == 1 ? "90" : issues.size() == 2 ? "0_78" : "0";
            // The page count and options become part of the file name. For the second issue it
            // ends in "_16p_90.pdf".
            issue["url"] = QString("%1/pdf/%2_%3p_%4.pdf").arg(base, issue["id"].toString()).arg(pages).arg(options);
            issue["numArticles"] = pages;
            issue["cover"]
                = QJsonObject{{"baseUrl", base + "/thumbnails/"}, {"identifier", "paper_" + issue["id"].toString()},
                    {"originalDimensions", QJsonObject{{"width", 1536}, {"height", 2048}}}};
            issues.append(issue);
        }
        // The loop worked on copies, so nothing has changed in the listing until the new array is
        // put back.
        listing["issues"] = issues;
    });
    stage.show(make<EditionGrid>());
}

// The screen is pushed, so that there is something to close it to.
void pushEdition(Stage& stage, ScreenPtr (*makeScreen)(const QString& path))
{
    // Fetches the newsstand's PDF and pushes the screen made from its local path. It returns only
    // when the download is over, so the screen is up by then. If no path arrives, nothing is
    // pushed.
    const auto response = QELPDFManager::sharedInstance().localFilePathForRemoteResource(stage.newsstand().pdfUrl());
    const Disposable download = response.requestSignal | subscribeDetached([makeScreen](const QString& path) {
        QELMainController::getInstance().addViewController(makeScreen(path), false);
    });
    // The download needs the event loop, which main has not started yet, so events are handled
    // here until the subscription is disposed. Simply blocking would keep the download from ever
    // finishing.
    while (!download.isDisposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void showEdition(Stage& stage)
{
    // The return type has to be spelled out. The parameter is a plain function pointer returning
    // ScreenPtr, and a lambda with a deduced type would not convert to it. For the same reason it
    // can capture nothing.
    pushEdition(stage, [](const QString& path) -> ScreenPtr { return QELPDFController::withPDFPath(path); });
}

void showReader(Stage& stage)
{
    pushEdition(stage, [](const QString& path) -> ScreenPtr {
        const auto host = make<ReaderHost>();
        host->show(TolvoDocument::withDocumentFilePath(path));
        return host;
    });
}

// Wraps a set-up so that the interface is turned first and the screens it makes are built in that
// orientation. Both arguments are copied, since the wrapper is stored in the catalogue and runs
// long after this call.
Exhibit::SetUp turned(InterfaceOrientation orientation, Exhibit::SetUp setUp)
{
    return [=](Stage& stage) {
        rotateInterface(orientation);
        setUp(stage);
    };
}

constexpr auto kLandscape = InterfaceOrientation::LandscapeLeft;
constexpr auto kPortrait = InterfaceOrientation::Portrait;

// Three set-ups in two orientations. Constructing the array enters all six in the catalogue.
const Exhibit kExhibits[] = {
    {"pdf-grid-landscape", turned(kLandscape, showGrid)},
    {"pdf-grid-portrait", turned(kPortrait, showGrid)},
    {"pdf-edition-landscape", turned(kLandscape, showEdition)},
    {"pdf-edition-portrait", turned(kPortrait, showEdition)},
    {"pdf-reader-landscape", turned(kLandscape, showReader)},
    {"pdf-reader-portrait", turned(kPortrait, showReader)},
};

} // namespace

} // namespace lumora
