// Lets a pinch push a value bouncer, by the same amount however often the input device reports.
#pragma once

namespace lumora {

class TQValueBouncer;

class PinchDrive final {
public:
    // How far a pinch that starts at the value 0 moves it as its scale grows by 1.
    explicit PinchDrive(float valuePerScale)
        : m_valuePerScale(valuePerScale)
    {
    }

    void start(TQValueBouncer&, float scale);
    void push(TQValueBouncer&, float scale);

private:
    const float m_valuePerScale;
    float m_gain = 1;
    float m_input = 0;
    float m_lastScale = 1;
    double m_lastTime = 0;
};

} // namespace lumora
