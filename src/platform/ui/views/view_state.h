// All that a view knows, and what layers and controllers ask of views. Only the platform layer includes this.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

struct View::State {
    LayerPtr layer;
    View* superview = nullptr;
    std::vector<ViewPtr> subviews;
    // Set on a window itself, not on the views inside it.
    Window* asWindow = nullptr;
    // The controller whose own view this is.
    ViewController* controller = nullptr;
    std::vector<GestureRecognizerPtr> gestureRecognizers;

    Autoresizing autoresizing;
    bool autoresizesSubviews = true;
    bool isOpaque = true;
    bool isUserInteractionEnabled = true;
    bool isMultipleTouchEnabled = false;
    std::optional<Color> tintColor;
    int tag = 0;
    QString identifier;
};

// Calls layoutSubviews() between the two hooks of the view's controller.
void layOutView(View&);
void autoresizeSubviews(View&, Size oldSize);
View* currentFirstResponder();

// Tell a controller that its view is entering or leaving a window.
void controllerViewWillMove(ViewController&, const Window* to);
void controllerViewDidMove(ViewController&);

} // namespace lumora
