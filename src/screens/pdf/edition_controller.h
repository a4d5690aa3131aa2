// The screen that shows a downloaded edition, over a dark veil. A tap in the middle swaps the page slider for the
// thumbnails, a tap at an edge turns the page, a double tap zooms, and pulling the first page to the right closes it.
#pragma once

#include "screens/pdf/paging.h"
#include "ui/navigation/view_controller.h"

namespace lumora {

class Button;
class QELMorphingArrow;
class Slider;
class TapGestureRecognizer;

class QELPDFController final : public QELViewController, public PDFPaging {
public:
    // It starts at page 1. Null for a file that is no PDF.
    static std::shared_ptr<QELPDFController> withPDFPath(const QString& path);
    // Null without a record.
    static std::shared_ptr<QELPDFController> withTolvoDocument(TolvoDocumentPtr);

    explicit QELPDFController(TolvoDocumentPtr);

    // Optional, and for before the screen first appears: a bar that comes and goes with the thumbnails, a button in
    // it to be recoloured, and a renderer for the thumbnails alone.
    ViewPtr topbarView;
    std::weak_ptr<Button> backButton;
    std::shared_ptr<TolvoPDFController> smallPdfController;

    const std::shared_ptr<Slider>& slider() const { return m_slider; }
    const std::shared_ptr<QELMorphingArrow>& dragToCloseArrow() const { return m_dragToCloseArrow; }
    const ViewPtr& backgroundView() const { return m_backgroundView; }

    static float dragToCloseThreshold();
    bool shouldCloseBasedOnOverScroll() const;
    // Pops the topmost screen, which is this one or the one that it lies in.
    void backButtonPressed();

    // A page below 1 counts as 1.
    void showDocumentPage(int page, Scroll) override;
    void scrollViewDidScroll(ScrollView&) override;
    void scrollViewDidEndDragging(ScrollView&, bool willDecelerate) override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void didReceiveMemoryWarning() override;

protected:
    void setup() override;
    void moveBars(bool hidden) override;
    void didMakeContentView(TolvoContentView&) override;
    void close() override { backButtonPressed(); }

private:
    void setupSingleTapRecognizer();
    void addBackground();
    void setupTopBar();
    void addDragToClose();
    void addSlider();
    void handleSingleTap();
    void showDragToClose(float pull);

    std::shared_ptr<TapGestureRecognizer> m_tapGestureRecognizer;
    ViewPtr m_backgroundView;
    std::shared_ptr<QELMorphingArrow> m_dragToCloseArrow;
    std::shared_ptr<Slider> m_slider;
    bool m_isClosing = false;
};

} // namespace lumora
