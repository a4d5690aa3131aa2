/*
 * Makes a controller's view on demand, keeps the tree of controllers, and pairs the appearance
 * calls. When a view changes windows, controllerViewWillMove() makes the "will" call and
 * controllerViewDidMove() queues the "did" call; a container uses beginAppearanceTransition() and
 * endAppearanceTransition() instead. Both ways go through beginTransition() and endTransition(),
 * and isTimedByContainer keeps the automatic one out while a container is in charge. Parents hold
 * their children by shared pointer, while the pointer back is raw and has to be cleared.
 */
#include "platform/ui/view_controller.h"

#include "platform/base/assert.h"
#include "platform/base/device.h"
#include "platform/base/queue.h"
#include "platform/reactive/app_events.h"
#include "platform/ui/views/view_state.h"

namespace lumora {

struct ViewController::State {
    ViewPtr view;
    QString title;
    ViewController* parent = nullptr;
    std::vector<ViewControllerPtr> children;

    // What the latest "will" call announced, and whether its "did" call is still due.
    bool isAppearing = false;
    bool isInTransition = false;
    bool isAnimated = false;
    // A container has begun the transition and will end it.
    bool isTimedByContainer = false;
    // Stands for the queued end of the transition. Once it is disposed, the task that holds a copy
    // does nothing.
    Disposable automaticEnd;
};

namespace {

void endTransition(ViewController& controller)
{
    ViewController::State& state = controller.state();
    state.automaticEnd.dispose();
    state.isTimedByContainer = false;
    // The flag is cleared before the hook runs, so a hook that leads back here does not get a
    // second "did" call.
    if (!std::exchange(state.isInTransition, false))
        return;
    if (state.isAppearing)
        controller.viewDidAppear(state.isAnimated);
    else
        controller.viewDidDisappear(state.isAnimated);
}

// Every "will" call gets its "did" call, and appearing and disappearing alternate.
void beginTransition(ViewController& controller, bool appearing, bool animated)
{
    ViewController::State& state = controller.state();
    // isAppearing starts out false, so a controller that has never appeared is not told that it
    // disappears.
    if (state.isAppearing == appearing)
        return;
    // Has to come before the new values are stored, since it reads the old ones. A view that is
    // added and removed within one task gets viewWillAppear, viewDidAppear and viewWillDisappear
    // at once, and viewDidDisappear later.
    endTransition(controller);
    state.isAppearing = appearing;
    state.isInTransition = true;
    state.isAnimated = animated;
    if (appearing)
        controller.viewWillAppear(animated);
    else
        controller.viewWillDisappear(animated);
}

} // namespace

void controllerViewWillMove(ViewController& controller, const Window* to)
{
    // A move straight from one window to another still counts as appearing, so it calls no hook.
    if (!controller.state().isTimedByContainer)
        beginTransition(controller, to != nullptr, false);
}

void controllerViewDidMove(ViewController& controller)
{
    ViewController::State& state = controller.state();
    if (!state.isInTransition || state.isTimedByContainer)
        return;
    // The controller is kept until then, since a screen that has been closed has work to stop.
    state.automaticEnd.dispose();
    // Each queued end gets a token of its own, so an earlier task that is still in the queue
    // cannot end a later transition.
    state.automaticEnd = Disposable();
    mainQueue().async([kept = strong(&controller), due = state.automaticEnd] {
        if (!due.isDisposed())
            endTransition(*kept);
    });
}

ViewController::ViewController()
    : m_state(std::make_unique<State>())
{
}

ViewController::~ViewController()
{
    // Others may still hold a child or the view, so their raw pointers to this controller are
    // cleared before it goes.
    for (const ViewControllerPtr& child : m_state->children)
        child->state().parent = nullptr;
    setView(nullptr);
}

void ViewController::setup()
{
    Object::setup();
    kMemoryWarningNotification.signal() | subscribe(lifetime(), [this] { didReceiveMemoryWarning(); });
}

const ViewPtr& ViewController::view()
{
    if (!m_state->view) {
        // The first request may come from inside an animate() block, and the set-up of the view
        // must not animate with it. An override of loadView() must not ask for view() before it
        // has called setView(), or it would end up here again without end.
        withoutAnimation([this] {
            loadView();
            LUMORA_ASSERT(m_state->view, "loadView() has set no view");
            viewDidLoad();
        });
    }
    return m_state->view;
}

bool ViewController::isViewLoaded() const { return m_state->view != nullptr; }

void ViewController::loadView()
{
    setView(make<View>(Rect::ofSize(Device::screenSize())));
    m_state->view->setAutoresizing(Flexible::Size);
}

void ViewController::setView(ViewPtr view)
{
    // Another controller may have taken the view over since. Its pointer is left alone.
    if (m_state->view && m_state->view->state().controller == this)
        m_state->view->state().controller = nullptr;
    m_state->view = std::move(view);
    if (m_state->view)
        m_state->view->state().controller = this;
}

QString ViewController::title() const { return m_state->title; }

void ViewController::setTitle(const QString& title) { m_state->title = title; }

ViewController* ViewController::parent() const { return m_state->parent; }

const std::vector<ViewControllerPtr>& ViewController::children() const { return m_state->children; }

void ViewController::addChild(ViewControllerPtr child)
{
    if (!child || child->parent() == this)
        return;
    // The child leaves its former parent first, with its own pair of calls, so it is never in two
    // lists. Adding a child that is already here changes nothing.
    child->removeFromParent();
    child->willMoveToParent(this);
    child->state().parent = this;
    m_state->children.push_back(child);
    child->didMoveToParent(this);
}

void ViewController::removeFromParent()
{
    // The parent may hold the last reference, and didMoveToParent() is still to be called after
    // the erase.
    const ViewControllerPtr self = strong(this);
    if (!parent())
        return;
    willMoveToParent(nullptr);
    // The parent is read again here because willMoveToParent() may have changed it.
    if (ViewController* former = std::exchange(m_state->parent, nullptr))
        std::erase(former->state().children, self);
    didMoveToParent(nullptr);
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    const ViewPtr root = view();
    beginTransition(*this, appearing, animated);
    m_state->automaticEnd.dispose();
    // Set after beginTransition(), which clears it when it ends an earlier transition.
    m_state->isTimedByContainer = true;
    // Goes through a copy, as the hooks may add or remove children. isViewLoaded() is asked first
    // because view() would make the missing view.
    for (const ViewControllerPtr& child : std::vector(children())) {
        if (child->isViewLoaded() && child->view()->isDescendantOf(root.get()))
            child->beginAppearanceTransition(appearing, animated);
    }
}

void ViewController::endAppearanceTransition()
{
    const ViewControllerPtr keepAlive = strong(this);
    endTransition(*this);
    for (const ViewControllerPtr& child : std::vector(children())) {
        // Only children that a container has begun are ended, which leaves out those whose views
        // were not below the root at the time.
        if (child->state().isTimedByContainer)
            child->endAppearanceTransition();
    }
}

} // namespace lumora
