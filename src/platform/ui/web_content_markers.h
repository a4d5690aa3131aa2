// Bases that mark the parts of a web view, so that gesture code can tell them without linking the web engine.
#pragma once

namespace lumora {

// The web view itself.
class WebContentHost {};
// The recognizer through which a page that handles touches itself keeps them.
class WebTouchRecognizer {};
// A view that stands for an element which scrolls inside a page.
class WebOverflowScroller {};

} // namespace lumora
