/*
 * Ends a transition through a callback that runs once, and filters touches by mode.
 */
#include "ui/components/sandbox_view.h"

namespace lumora {

void QELSandboxView::terminate()
{
    // The member is emptied before the call, so a termination that calls terminate again does
    // nothing.
    if (const auto termination = std::exchange(m_termination, nullptr))
        termination(*this);
}

View* QELSandboxView::hitTest(Point point)
{
    if (m_mode == Mode::PassThrough)
        return nullptr;
    View* hit = View::hitTest(point);
    // A hit on a subview counts, while one on the bare sandbox is given up.
    return m_mode == Mode::SubviewsOnly && hit == this ? nullptr : hit;
}

} // namespace lumora
