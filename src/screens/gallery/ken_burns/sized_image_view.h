// Shows a picture that is offered in several sizes, and fetches the one nearest to the size at which it is shown.
#pragma once

#include "core/model/image.h"
#include "platform/ui/controls/image_view.h"
#include "screens/gallery/ken_burns/image_object.h"

namespace lumora {

class TQImageView;

enum class TQImageViewState { Initial = 0, Loading = 1, Loaded = 2, Failed = 3 };

class TQImageViewDelegate {
public:
    virtual ~TQImageViewDelegate() = default;
    // The two states are the same when the view has chosen the version that it already had.
    virtual void imageViewSwitchedState(TQImageView&, TQImageViewState from, TQImageViewState to) = 0;
};

class TQImageView final : public ImageView {
public:
    explicit TQImageView(
        const Rect& frame = {}, std::optional<TQImageObject> = {}, std::weak_ptr<TQImageViewDelegate> = {});
    TQImageView(const Rect& frame, const QString& imageUrl);

    std::weak_ptr<TQImageViewDelegate> delegate;
    // Chooses as if the screen's scale were 1.
    bool shouldDiscardRetinaVersions = false;
    // The issue with which the pictures are cached.
    QELContext context;

    const std::optional<TQImageObject>& imageObject() const { return m_imageObject; }
    // Nothing takes the picture away.
    void setImageObject(std::optional<TQImageObject>);
    void setImageUrl(const QString& url) { setImageObject(TQImageObject::imageObjectWithUrl(url)); }

    // A change of size chooses no version by itself.
    void updateImageURLForCurrentBounds() { updateImageURLForBounds(bounds()); }
    void updateImageURLForBounds(const Rect&);
    void updateImageURL(const QString&);
    const std::optional<TQImageUrlObject>& currentImageURLObject() const { return m_currentImageURLObject; }
    const QString& currentImageURLString() const { return m_currentImageURLString; }

    // Fades the picture in from nothing.
    void updateImageAnimated(const Image&);

    TQImageViewState state() const { return m_loadState; }
    void setState(TQImageViewState state) { m_loadState = state; }
    void setStateNotifyDelegate(TQImageViewState);

private:
    void setup() override;
    void load();

    std::optional<TQImageObject> m_imageObject;
    std::optional<TQImageUrlObject> m_currentImageURLObject;
    QString m_currentImageURLString;
    TQImageViewState m_loadState = TQImageViewState::Initial;
    bool m_showsImageObject = false;
    Lifetime m_request;
};

} // namespace lumora
