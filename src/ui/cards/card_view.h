// One article card. Its texts are fitted and drawn into a single picture on a queue of its own, and its photograph
// is loaded over that. Only the latest set-up counts, so a reused view never shows an old card.
#pragma once

#include "core/model/article_summary.h"
#include "platform/base/queue.h"
#include "platform/ui/view.h"
#include "ui/cards/card_layout_instructions.h"
#include "ui/cards/card_styles.h"

#include <atomic>

namespace lumora {

class Button;
class ImageView;
class Spinner;

class QELArticleCPView : public View {
public:
    using OnDone = std::function<void(const CardInstructionsPtr&)>;

    using View::View;

    // Blanks the card, lays it out for the present size and shows it. Null data gives an empty card.
    // One of the callbacks runs later: `onCancelled` if a newer set-up came first or the view is gone.
    void setupAsyncWithData(
        CardPresentationPtr, QELContext, QELArticleCPLayoutType, CardStylesPtr, OnDone = {}, Task onCancelled = {});
    // The same from an earlier layout. What the card shows stays until the new picture is ready.
    void setupAsyncWithInstructions(
        CardInstructionsPtr, CardPresentationPtr, QELContext, CardStylesPtr, OnDone = {}, Task onCancelled = {});
    // Makes every set-up under way a cancelled one.
    void cancelSetup();

    // Empties the card and stops loading its photograph.
    void clear();

    // For the view's owner, to tell which article a tapped card stands for.
    const ArticleSummaryPtr& articleSummary() const { return m_articleSummary; }
    void setArticleSummary(ArticleSummaryPtr summary) { m_articleSummary = std::move(summary); }

    const std::shared_ptr<ImageView>& manualDrawView() const { return m_manualDrawView; }
    const std::shared_ptr<ImageView>& imageView() const { return m_imageView; }
    const std::shared_ptr<Spinner>& activityIndicator() const { return m_activityIndicator; }
    const std::shared_ptr<Button>& refreshButton() const { return m_refreshButton; }

    // These are made once for each set of colours.
    static Image refreshButtonImageWithColor(Color);
    static Image genericFallbackImage16_9ForStyle(const QELArticleCPImageBoxStyle&);

    // A press on the reload button must reload the picture, not open the article.
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override;

protected:
    void setup() override;

private:
    template<typename Result>
    void performOnWorkQueue(std::function<Result()> task, std::function<void(const Result&)> onDone, Task onCancelled);

    void applyInstructions(const QELArticleCPLayoutInstructions&, const CardPresentationPtr&, const QELContext&,
        const QELArticleCPStyles&, const Image& drawn);
    void loadImage();
    void finishLoading(const Image&);

    std::shared_ptr<ImageView> m_manualDrawView;
    std::shared_ptr<Spinner> m_activityIndicator;
    std::shared_ptr<Button> m_refreshButton;
    std::shared_ptr<ImageView> m_imageView;

    ArticleSummaryPtr m_articleSummary;
    ImageProtocolPtr m_imageSource;
    QELContext m_context;
    Lifetime m_imageRequest;

    const Queue m_workQueue = Queue::serial("no.qel.article.card.presentation.view.calculate");
    // The number of the latest set-up. Waiting tasks read it too, and skip work that nobody wants any more.
    const std::shared_ptr<std::atomic<unsigned>> m_setupCommandIndex = std::make_shared<std::atomic<unsigned>>(0);
};

} // namespace lumora
