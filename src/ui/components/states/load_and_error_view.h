// A compact overlay that fades between nothing, a spinner and a reload button.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

class Button;
class QELAnimationThreeState;
class Spinner;

class QELLoadAndErrorView final : public View {
public:
    enum class Look { Light, Dark };

    explicit QELLoadAndErrorView(Task refreshCallback, Look = Look::Light);

    // Hiding wins over the error.
    void setShowError(bool error, bool hideView, bool animate = true);
    bool isShowingError() const { return m_showingError; }
    // Only switches which of spinner and button is hidden.
    void setShowError(bool);

    void setAlphaForRegularContentOnly(float);
    void setAlphaForErrorContentOnly(float);
    const std::shared_ptr<Spinner>& activityIndicator() const { return m_activityIndicator; }
    const std::shared_ptr<Button>& errorReloadContentButton() const { return m_reloadButton; }

    void setBackgroundColor(Color) override;
    void layoutSubviews() override;

protected:
    void setup() override;

private:
    void makeAnimation();

    const Task m_refreshCallback;
    const Look m_look;
    std::shared_ptr<Spinner> m_activityIndicator;
    std::shared_ptr<Button> m_reloadButton;
    std::shared_ptr<QELAnimationThreeState> m_errorToggleAnimation;
    bool m_showingError = false;
    bool m_showError = false;
};

} // namespace lumora
