// A view over the whole window on which a transition plays, and which decides who gets the touches meanwhile.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

class QELSandboxView final : public View {
public:
    enum class Mode { CatchAll = 0, SubviewsOnly = 1, PassThrough = 2 };

    QELSandboxView(const Rect& frame, std::function<void(QELSandboxView&)> termination)
        : View(frame)
        , m_termination(std::move(termination))
    {
    }

    void setMode(Mode mode) { m_mode = mode; }
    // Runs the termination, the first time only.
    void terminate();

    View* hitTest(Point) override;

private:
    Mode m_mode = Mode::CatchAll;
    std::function<void(QELSandboxView&)> m_termination;
};

} // namespace lumora
