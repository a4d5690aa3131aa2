// The steps of journeys that read articles.
#pragma once

#include "journeys/harness/journey.h"
#include "screens/reader/article_page_scroller.h"
#include "screens/reader/page/article_page.h"
#include "screens/reader/paging/pager.h"
#include "support/web/page_driver.h"

namespace lumora {

// `Base` is Journey, or one that derives from it.
template<typename Base = Journey>
class ReaderJourney : public Base {
protected:
    using Base::Base;

    QList<NewsstandArticle> articlesOf(const QString& publicationId = sample::daily) const
    {
        return this->newsstand.articles(this->newsstand.latestIssueId(publicationId));
    }

    // As a link from another program does it. The article is in the newest issue.
    void openArticle(const QString& articleId, const QString& publicationId = sample::daily)
    {
        this->open(QString("app://open/publication/%1/issue/%2/article/%3")
                       .arg(publicationId, this->newsstand.latestIssueId(publicationId), articleId));
    }

    // The topmost screen, once it is a reader with a page.
    std::shared_ptr<QELArticlePageScroller> reader()
    {
        const auto screen = this->template waitForScreen<QELArticlePageScroller>();
        this->waitFor("a page", [&] { return screen->currentPage(); });
        return screen;
    }

    QELArticlePage& page() { return dynamic_cast<QELArticlePage&>(*reader()->currentPage()); }
    QELBridgedWebView& webView() { return *page().integrationController()->webView(); }
    PageDriver content() { return {this->ui(), webView()}; }

    // Waits until that page lies at rest before the reader, and checks that its web view holds what it should.
    void expectPage(const NewsstandArticle& article, int subpage = 0)
    {
        this->waitFor(QString("page %1 of %2").arg(subpage).arg(article.id), [&] {
            const auto screen = reader();
            const Rect pages = frameOnScreen(*screen->pager().scrollView());
            const Rect shown = frameOnScreen(*page().view());
            return page().info().articleIdentifier == article.id && page().info().subpage == subpage
                && page().displayingContent.get() && !screen->pager().isBusy() && pages.x == 0
                && pages.width == Device::screenSize().width && shown.insetBy(-0.5f, -0.5f).contains(pages)
                && pages.insetBy(-0.5f, -0.5f).contains(shown) && screen->view()->isDescendantOf(&screensLayer())
                && !Application::shared().isIgnoringInteractionEvents();
        });
        const QString title = content().textOf(subpage == 0 ? "h1" : ".folio span").remove(QChar::SoftHyphen);
        EXPECT_EQ(title, article.title);
        if (subpage > 0)
            EXPECT_TRUE(content().textOf(".number").startsWith(QString("%1 av").arg(subpage + 1)));
    }

    void showTopBar()
    {
        if (!reader()->isTopBarVisible())
            this->ui().tap(Rect::ofSize(Device::screenSize()).center());
    }

    // How many colours there are in a part of the screen, given in fractions of it. A blank page has one.
    int coloursIn(const Rect& part)
    {
        const QImage screen = this->ui().screenshot();
        QSet<QRgb> colours;
        for (float y = part.minY(); y < part.maxY(); y += 0.004f) {
            for (float x = part.minX(); x < part.maxX(); x += 0.004f)
                colours << screen.pixel(int(x * float(screen.width())), int(y * float(screen.height())));
        }
        return int(colours.size());
    }

private:
    // A screen that zooms open comes to lie here only when it has arrived.
    View& screensLayer()
    {
        const bool isModal = this->root().getTopModalController() != nullptr;
        return isModal ? *this->root().view() : *this->root().containerForAllViews();
    }
};

} // namespace lumora
