// A layer that is laid out, takes touches and belongs to a controller's screen. Main thread only.
#pragma once

#include "platform/reactive/signal.h"
#include "platform/ui/layer.h"
#include "platform/ui/touch.h"

#include <QFlags>

class QKeyEvent;

namespace lumora {

class GestureRecognizer;
class ViewController;
class Window;
using ViewPtr = std::shared_ptr<View>;
using GestureRecognizerPtr = std::shared_ptr<GestureRecognizer>;

// What may stretch when the superview's size changes.
enum class Flexible {
    None = 0,
    LeftMargin = 1,
    Width = 2,
    RightMargin = 4,
    TopMargin = 8,
    Height = 16,
    BottomMargin = 32,
    Size = Width | Height,
    Margins = LeftMargin | RightMargin | TopMargin | BottomMargin,
};
using Autoresizing = QFlags<Flexible>;
constexpr Autoresizing operator|(Flexible a, Flexible b) { return Autoresizing(a) | b; }

class View : public Object {
public:
    // A subclass may be backed by a special kind of layer.
    explicit View(const Rect& frame = {}, LayerPtr layer = nullptr);
    ~View() override;

    const LayerPtr& layer() const;

    // These three do not call one another, so an override sees only the calls made to it.
    Rect frame() const;
    virtual void setFrame(const Rect&);
    Rect bounds() const;
    virtual void setBounds(const Rect&);
    Point center() const;
    virtual void setCenter(Point);
    Transform3D transform() const;
    void setTransform(const Transform3D&);

    // Null stands for the screen.
    Point convertPointTo(Point, const View* other) const;
    Point convertPointFrom(Point, const View* other) const;
    Rect convertRectTo(const Rect&, const View* other) const;
    Rect convertRectFrom(const Rect&, const View* other) const;

    View* superview() const;
    // Back to front. Copy the list before a loop that changes it.
    const std::vector<ViewPtr>& subviews() const;
    Window* window() const;
    // The controller whose view this is or lies in.
    ViewController* viewController() const;
    // A view is its own descendant.
    bool isDescendantOf(const View* ancestor) const;
    void addSubview(ViewPtr);
    void insertSubview(ViewPtr, int index);
    void insertSubviewBelow(ViewPtr, const View* sibling);
    void insertSubviewAbove(ViewPtr, const View* sibling);
    void bringSubviewToFront(const View*);
    void sendSubviewToBack(const View*);
    void removeFromSuperview();

    // Makes a subview and adds it: `m_title = add<Label>(Rect{0, 0, 200, 20});`
    template<typename T, typename... Arguments>
    std::shared_ptr<T> add(Arguments&&... arguments)
    {
        auto view = make<T>(std::forward<Arguments>(arguments)...);
        addSubview(view);
        return view;
    }

    virtual void willMoveToSuperview(View*) {}
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(Window*) {}
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(View&) {}
    virtual void subviewDidResize(View&) {}

    // Layout is deferred until just before the next frame. A new size or bounds origin, or a new subview, asks for it.
    void setNeedsLayout();
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    Autoresizing autoresizing() const;
    void setAutoresizing(Autoresizing);
    void setAutoresizesSubviews(bool);
    virtual Size sizeThatFits(Size available) const;
    void sizeToFit();

    float alpha() const;
    virtual void setAlpha(float);
    bool isHidden() const;
    virtual void setHidden(bool);
    Color backgroundColor() const;
    virtual void setBackgroundColor(Color);
    bool clipsToBounds() const;
    void setClipsToBounds(bool);
    bool isOpaque() const;
    void setOpaque(bool);
    ContentMode contentMode() const;
    virtual void setContentMode(ContentMode);
    // The superview's unless set.
    Color tintColor() const;
    void setTintColor(Color);
    virtual void tintColorDidChange() {}
    int tag() const;
    void setTag(int);
    // A name by which journeys find the view.
    QString identifier() const;
    void setIdentifier(const QString&);

    // A view that overrides draw() calls setNeedsDisplay() in its setup(), and whenever its look changes. From then
    // on it is also drawn anew when its size or the screen's pixel density changes.
    void setNeedsDisplay();
    virtual void draw(QPainter&) {}
    // The view with its subviews as a picture. A scale of 0 means the screen's density. Works without a window.
    Image renderToImage(float scale = 0);

    bool isUserInteractionEnabled() const;
    void setUserInteractionEnabled(bool);
    bool isMultipleTouchEnabled() const;
    void setMultipleTouchEnabled(bool);
    // The frontmost view under a point of these bounds that is shown and takes touches.
    virtual View* hitTest(Point);
    virtual bool pointInside(Point) const;

    // Unless overridden, these pass the touches on to the superview.
    virtual void touchesBegan(const Touches&);
    virtual void touchesMoved(const Touches&);
    virtual void touchesEnded(const Touches&);
    virtual void touchesCancelled(const Touches&);
    // Offered to the view under the pointer and then to its ancestors, until one returns true.
    virtual bool wheelTurned(const WheelEvent&) { return false; }

    const std::vector<GestureRecognizerPtr>& gestureRecognizers() const;
    void addGestureRecognizer(GestureRecognizerPtr);
    void removeGestureRecognizer(const GestureRecognizerPtr&);
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }

    // The first responder gets the keyboard.
    bool isFirstResponder() const;
    void becomeFirstResponder();
    void resignFirstResponder();
    // Takes the keyboard from whichever view inside this one has it.
    void endEditing();
    virtual void firstResponderDidChange() {}
    virtual bool keyEvent(const QKeyEvent&) { return false; }

    // Everything else that the view knows, for the rest of the platform layer.
    struct State;
    State& state() const { return *m_state; }

protected:
    void setup() override;

private:
    const std::unique_ptr<State> m_state;
};

} // namespace lumora
