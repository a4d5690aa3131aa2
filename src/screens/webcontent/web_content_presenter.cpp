/*
 * Holds the app's one shared presenter in a slot that is never destroyed, so that it can still be
 * asked for during exit.
 */
#include "screens/webcontent/web_content_presenter.h"

#include "platform/base/never_destroyed.h"

namespace lumora {

namespace {

std::shared_ptr<WebContentPresenter>& presenter() { return neverDestroyed<std::shared_ptr<WebContentPresenter>>(); }

} // namespace

std::shared_ptr<WebContentPresenter> WebContentPresenter::shared() { return presenter(); }

void WebContentPresenter::setShared(std::shared_ptr<WebContentPresenter> shared) { presenter() = std::move(shared); }

} // namespace lumora
