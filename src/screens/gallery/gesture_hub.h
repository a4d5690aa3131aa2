// Makes the recognizers for the gestures that its owner asks for, and reports them all to one delegate.
#pragma once

#include "platform/ui/gesture_recognizer.h"

#include <QFlags>

#include <algorithm>

namespace lumora {

class PinchGestureRecognizer;
class RotationGestureRecognizer;

enum class TQGestureType { Tap = 1, DoubleTap = 2, Pinch = 8, Rotation = 16 };
using TQGestureTypes = QFlags<TQGestureType>;
constexpr TQGestureTypes operator|(TQGestureType a, TQGestureType b) { return TQGestureTypes(a) | b; }

class TQGestureRecognizerDelegate {
public:
    virtual ~TQGestureRecognizerDelegate() = default;

    virtual void doubleTapped(GestureRecognizer&) {}
    virtual void tapped(GestureRecognizer&) {}
    virtual void startPanVertical(GestureRecognizer&) {}
    virtual void panVertical(GestureRecognizer&) {}
    virtual void endPanVertical(GestureRecognizer&) {}
    virtual void startPinch(PinchGestureRecognizer&) {}
    virtual void pinch(PinchGestureRecognizer&) {}
    virtual void endPinch(PinchGestureRecognizer&) {}
    // Only a pinch tells a cancellation from an end.
    virtual void cancelPinch(PinchGestureRecognizer&) {}
    virtual void startRotate(RotationGestureRecognizer&) {}
    virtual void rotate(RotationGestureRecognizer&) {}
    virtual void endRotate(RotationGestureRecognizer&) {}
};

class TQGestureRecognizer final : public Object, public GestureRecognizerDelegate {
public:
    using Recognizers = std::vector<GestureRecognizerPtr>;

    // The pinch waits for the prioritised recognizers to fail, and nothing of the hub's runs together with them.
    TQGestureRecognizer(Recognizers prioritized, TQGestureTypes);

    // For the owner's own use.
    bool didAcquireInfo = false;

    void setDelegate(std::weak_ptr<TQGestureRecognizerDelegate> delegate) { m_delegate = std::move(delegate); }
    // Adds the custom recognizers only.
    void addRecognizersToView(View&);

    TQGestureTypes supportedTypes() const { return m_supportedTypes; }
    const Recognizers& prioritizedRecognizers() const { return m_prioritizedRecognizers; }
    // Those made here, in the order pinch, rotation, double tap, tap.
    const Recognizers& customRecognizers() const { return m_customRecognizers; }
    // The prioritised ones, then the custom ones.
    Recognizers allRecognizers() const;

    // The hub makes no pan recognizer, but reports an owner's whose action calls this.
    void handlePan(GestureRecognizer&);

    bool gestureShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer& other) override;

    // Whether each of the pointers is to one of the classes, or to a subclass of one.
    template<typename... Classes>
    static bool objectsConsistOfClasses(const auto& objects)
    {
        return std::ranges::all_of(
            objects, [](const auto& object) { return (dynamic_cast<const Classes*>(std::to_address(object)) || ...); });
    }

private:
    void setup() override;

    Recognizers createRecognizers();
    GestureRecognizerPtr createPinchRecognizer();
    GestureRecognizerPtr createRotationRecognizer();
    GestureRecognizerPtr createDoubleTapRecognizer();
    GestureRecognizerPtr createTapRecognizerFailWithRecognizers(const Recognizers&);
    template<typename Recognizer, typename Handled>
    std::shared_ptr<Recognizer> createRecognizer(void (TQGestureRecognizer::*handler)(Handled&));

    void handlePinch(PinchGestureRecognizer&);
    void handleRotate(RotationGestureRecognizer&);
    void handleTap(GestureRecognizer&);
    void handleDoubleTap(GestureRecognizer&);
    template<typename Recognizer>
    void safeCallDelegate(void (TQGestureRecognizerDelegate::*call)(Recognizer&), Recognizer&);

    const TQGestureTypes m_supportedTypes;
    const Recognizers m_prioritizedRecognizers;
    Recognizers m_customRecognizers;
    std::weak_ptr<TQGestureRecognizerDelegate> m_delegate;
};

} // namespace lumora
