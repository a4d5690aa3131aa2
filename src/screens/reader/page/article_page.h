// Shows one subpage of one article. It fetches the page's JSON and has the renderer set it, as far as its allowance
// goes. Its web view, with the renderer loaded, lasts through its reuses,
// until the page has held so many articles that it is made anew.
#pragma once

#include "screens/reader/page/article_renderer_view_controller.h"
#include "screens/reader/page/page.h"

namespace lumora {

class HXFoldView;
class QELLoadFailAndContentView;

enum class PageFolding { Flat, Foldable };

class QELArticlePage final : public QELPage, public QELIntegrationViewControllerProtocol {
public:
    QELArticlePage(Size, PageFolding);

    // Both are null until the view is loaded.
    const std::shared_ptr<QELArticleRendererViewController>& integrationController() const { return m_renderer; }
    const std::shared_ptr<QELLoadFailAndContentView>& loadFailAndContentView() const { return m_container; }

    bool isDisplayingWebview() const;
    QString description() const;

    void setupWithArticle(const QELArticlePageDO&, const QELPageRunObject&) override;
    bool isSetupWithArticle(const QELArticlePageDO&, const QELPageRunObject&) const override;
    bool isWornOut() const override;
    void bumpLoadAllowance(LoadAllowance) override;
    // A foldable page must be anchored at its corner.
    void updateWithPositionInfo(const QELPagePositionInfo&) override;

    // On phones, where an article is one long page.
    bool canScrollVertically() const override;
    void setScrollToTop() override;
    bool scrollViewIsBusy() const override;

    void displayShareSheetFromIntegrationViewController(QELIntegrationViewController&) override;
    RefererInfoPtr refererInfo() override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    enum class Step { NotRequested, Requested, Done, Failed };

    void setupRenderer();
    void prepareForReuse();
    void updateToLoadAllowance();
    void updateLabels();
    void getArticlePageJSON();
    void render();
    void showContent();
    void renderingFailed(const Error&);
    void showErrorView(const Error&);
    void reloadPage();
    void tintBlack(float opacity);

    const Size m_size;
    const PageFolding m_folding;
    std::shared_ptr<QELArticleRendererViewController> m_renderer;
    std::shared_ptr<QELLoadFailAndContentView> m_container;
    std::shared_ptr<HXFoldView> m_foldView;
    LayerPtr m_tintLayer;

    // These belong to the present set-up.
    std::optional<QELArticlePageDO> m_article;
    std::optional<ArticlePageSource> m_source;
    LoadAllowance m_loadAllowance = LoadAllowance::Nothing;
    Step m_fetching = Step::NotRequested;
    Step m_rendering = Step::NotRequested;
    bool m_labelsNeedUpdate = true;
    // Since the renderer was loaded.
    int m_articlesSetUp = 0;
    // Ending these keeps late answers from reaching a page that has gone on to something else.
    Lifetime m_fetch;
    Lifetime m_fadeIn;
};

} // namespace lumora
