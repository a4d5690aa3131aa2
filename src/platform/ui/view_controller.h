// Owns one screen, or one region of a screen, and makes its view when that is first asked for. Main thread only.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

using ViewControllerPtr = std::shared_ptr<ViewController>;

class ViewController : public Object {
public:
    ViewController();
    ~ViewController() override;

    const ViewPtr& view();
    bool isViewLoaded() const;

    QString title() const;
    virtual void setTitle(const QString&);

    ViewController* parent() const;
    const std::vector<ViewControllerPtr>& children() const;
    // Only adopts the controller; placing its view is up to the caller.
    void addChild(ViewControllerPtr);
    void removeFromParent();
    virtual void willMoveToParent(ViewController*) {}
    virtual void didMoveToParent(ViewController*) {}

    // Called as the view enters and leaves a window, the "did" ones from a later task of the main queue.
    virtual void viewWillAppear(bool /* animated */) {}
    virtual void viewDidAppear(bool /* animated */) {}
    virtual void viewWillDisappear(bool /* animated */) {}
    virtual void viewDidDisappear(bool /* animated */) {}
    // For a container that times those calls itself. They reach the children too.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void didReceiveMemoryWarning() {}

    // Everything else that the controller knows, for the rest of the platform layer.
    struct State;
    State& state() const { return *m_state; }

protected:
    void setup() override;

    // Makes a plain view of the screen's size that stretches with its superview. An override calls setView().
    virtual void loadView();
    virtual void viewDidLoad() {}
    void setView(ViewPtr);

private:
    const std::unique_ptr<State> m_state;
};

} // namespace lumora
