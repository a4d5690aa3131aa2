// A turning ring that says that something is under way. It is hidden while stopped, unless told otherwise.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

// The large one is 37 points across, the others 20.
enum class SpinnerStyle { WhiteLarge, White, Gray };

class Spinner : public View {
public:
    explicit Spinner(SpinnerStyle = SpinnerStyle::White);
    ~Spinner() override;

    void setStyle(SpinnerStyle);
    Color color() const;
    void setColor(Color);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;

    Size sizeThatFits(Size available) const override;
    void layoutSubviews() override;
    void didMoveToWindow() override;

protected:
    void setup() override;

private:
    struct Ring;
    const std::unique_ptr<Ring> m_ring;
};

} // namespace lumora
