// Shows one of an issue's pictures through the image service: a framed box and a spinner while it loads, then the
// picture, or a reload button.
#pragma once

#include "core/model/image.h"
#include "platform/reactive/property.h"
#include "platform/ui/controls/image_view.h"
#include "ui/components/box_style.h"

namespace lumora {

class Button;
class Spinner;

inline constexpr const char* kQELImageViewErrorDomain = "QELImageViewErrorDomain";

class QELImageView : public ImageView {
public:
    explicit QELImageView(const Rect& frame = {})
        : ImageView(frame)
    {
    }

    Property<Image> downloadedImage;
    Property<std::optional<Error>> downloadError;
    Property<bool> downloading;

    // Does nothing but keep the context when the source is the same object, with the same mode and size.
    void setImageSource(ImageProtocolPtr, const QELContext&, ContentMode boxMode, Size boxSize);
    const ImageProtocolPtr& sourceImage() const { return m_source; }
    // Cancels the load and forgets the picture and the error.
    void clear();
    void reloadButtonPressed();

    virtual const QELArticleCPImageBoxStyle& style() const;

    // The view that shows the downloaded picture, over this one's own fallback picture.
    const std::shared_ptr<ImageView>& imageView() const { return m_imageView; }
    const std::shared_ptr<Spinner>& activityIndicator() const { return m_activityIndicator; }
    // Null until the first failure.
    const std::shared_ptr<Button>& refreshButton() const { return m_refreshButton; }

    // The fallback picture always fills the whole view, whatever mode is asked for. The picture that arrives is
    // always shown in aspect fill.
    void setContentMode(ContentMode) override;
    void setBackgroundColor(Color) override;
    void layoutSubviews() override;

protected:
    void setup() override;

private:
    void load();
    void finishLoad(const Result<Image>&);
    void updateView();
    bool isWorthFading() const;
    void guaranteeRefreshButton();

    ImageProtocolPtr m_source;
    QELContext m_context;
    ContentMode m_boxMode = ContentMode::ScaleAspectFill;
    Size m_boxSize;
    Lifetime m_request;
    Lifetime m_sharpening;
    std::shared_ptr<Spinner> m_activityIndicator;
    std::shared_ptr<ImageView> m_imageView;
    std::shared_ptr<Button> m_refreshButton;
};

} // namespace lumora
