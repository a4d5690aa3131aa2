// A reader for one PDF that needs nothing of the app's navigation: pages on black, with a title bar and thumbnails
// that a tap shows and hides. Its delegate takes it down.
#pragma once

#include "screens/pdf/paging.h"
#include "screens/pdf/views/toolbar.h"

namespace lumora {

class TolvoViewController;

class TolvoViewControllerDelegate {
public:
    virtual ~TolvoViewControllerDelegate() = default;

    virtual void dismissTolvoViewController(TolvoViewController&) {}
};

class TolvoViewController final : public ViewController, public PDFPaging, public TolvoMainToolbarDelegate {
public:
    // It starts at the record's current page. Null without a record.
    static std::shared_ptr<TolvoViewController> withTolvoDocument(TolvoDocumentPtr);

    explicit TolvoViewController(TolvoDocumentPtr);

    void setDelegate(std::weak_ptr<TolvoViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<TolvoMainToolbar>& mainToolbar() const { return m_mainToolbar; }

    // Saves the record, and tells the delegate.
    void dismissButtonTapped() override;

    // A tap on a thumbnail both opens its page and hides the bars.
    bool gestureShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer& other) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

protected:
    void setup() override;
    void viewDidLoad() override;
    void moveBars(bool hidden) override;
    void close() override { dismissButtonTapped(); }

private:
    void addToolbar();
    void addTapZone(float x, Flexible margin, Task turn);

    std::weak_ptr<TolvoViewControllerDelegate> m_delegate;
    std::shared_ptr<TolvoMainToolbar> m_mainToolbar;
};

} // namespace lumora
