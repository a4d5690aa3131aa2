// Recognizes one or more short taps. It is discrete: the action is sent once, in the state Ended.
#pragma once

#include "platform/ui/gesture_recognizer.h"

namespace lumora {

class TapGestureRecognizer : public GestureRecognizer {
public:
    TapGestureRecognizer();
    ~TapGestureRecognizer() override;

    int numberOfTapsRequired() const;
    void setNumberOfTapsRequired(int);
    int numberOfTouchesRequired() const;
    void setNumberOfTouchesRequired(int);

protected:
    void touchesBegan(const Touches&) override;
    void touchesMoved(const Touches&) override;
    void touchesEnded(const Touches&) override;
    void reset() override;
    bool canPrevent(const GestureRecognizer&) const override;

private:
    struct Taps;
    const std::unique_ptr<Taps> m_taps;
};

} // namespace lumora
