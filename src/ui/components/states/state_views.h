// What a screen shows while its content loads, and when that has failed.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

class Button;
class ImageView;
class Label;
class Spinner;

// A title and a text in the middle of the view, with room above for a symbol.
class StateView : public View {
public:
    static constexpr Rect kDefaultFrame{0, 0, 320, 320};

    explicit StateView(const Rect& frame = kDefaultFrame)
        : View(frame)
    {
    }

    QString title() const;
    void setTitle(const QString&);
    QString text() const;
    void setText(const QString&);
    const std::shared_ptr<Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<Label>& textLabel() const { return m_textLabel; }

    // The texts and the symbol turn light on a dark background.
    void setBackgroundColor(Color) override;
    void layoutSubviews() override;

protected:
    void setup() override;
    void placeAboveTitle(View& symbol, float gap);

private:
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<Label> m_textLabel;
};

class QELLoadingView final : public StateView {
public:
    using StateView::StateView;

    const std::shared_ptr<Spinner>& activityIndicator() const { return m_activityIndicator; }
    void layoutSubviews() override;
    void tintColorDidChange() override;

protected:
    void setup() override;

private:
    std::shared_ptr<Spinner> m_activityIndicator;
};

class QELLoadingFailedView final : public StateView {
public:
    using StateView::StateView;

    // Adds an action to the reload button, for as long as the view lives.
    void onTapToRefreshDo(Task action);
    // Shows the error's reason and suggestion, and the reload button.
    void setTitleAndTextUsingError(const Error&);
    // A picture that is shown in place of the reload button.
    const Image& customImage() const { return m_customImage; }
    void setCustomImage(const Image&);

    const std::shared_ptr<Button>& reloadContentButton() const { return m_reloadContentButton; }
    const std::shared_ptr<ImageView>& customIconImageView() const { return m_customIconImageView; }
    void layoutSubviews() override;

protected:
    void setup() override;

private:
    std::shared_ptr<Button> m_reloadContentButton;
    std::shared_ptr<ImageView> m_customIconImageView;
    Image m_customImage;
};

} // namespace lumora
