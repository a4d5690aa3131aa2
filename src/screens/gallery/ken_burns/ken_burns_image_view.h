// Pans and zooms a picture from point to point at constant speed, once through or in a loop.
#pragma once

#include "platform/base/timer.h"
#include "screens/gallery/ken_burns/sized_image_view.h"

namespace lumora {

class TQKenBurnsImageView final : public View {
public:
    explicit TQKenBurnsImageView(const Rect& frame = {}, std::optional<TQImageObject> = {});

    const std::optional<TQImageObject>& imageDO() const { return m_imageDO; }
    // Puts the picture at its first point. One that cannot move stays at the view's bounds: one with no points, with
    // a version of no size, or with a zoom of 100 or more.
    void setImageDO(std::optional<TQImageObject>);

    // The moving picture.
    const std::shared_ptr<TQImageView>& imageView() const { return m_imageView; }
    Image image() const { return m_imageView->image(); }
    TQImageViewState state() const { return m_imageView->state(); }
    std::shared_ptr<TQImageViewDelegate> delegate() const { return m_imageView->delegate.lock(); }
    void setDelegate(std::weak_ptr<TQImageViewDelegate> delegate) { m_imageView->delegate = std::move(delegate); }
    Rect currentContentsRect() const { return m_imageView->frame(); }
    void setCurrentContentsRect(const Rect& rect) { m_imageView->setFrame(rect); }
    // Where the picture stands at its first point in a view of that size.
    Rect suggestedContentsRectForViewSize(Size) const;

    // Goes on from where the picture stands. While it runs, this only takes back a stop. For a picture that cannot
    // move nothing starts, and so nothing completes.
    void startKenBurns(Task completion, bool repeats);
    // Takes effect at the next point.
    void stopKenBurns() { m_wantsToStop = true; }
    bool kenBurnsIsRunning() const { return m_isRunning; }
    bool kenBurnsWantsToStop() const { return m_wantsToStop; }

    // The point that the picture is at or on its way to. With no points, both are the middle at the fitting size.
    unsigned currentAnimationPointIndex() const { return m_pointIndex; }
    TQPointObject currentAnimationPoint() const { return pointAt(m_pointIndex); }
    TQPointObject initialPosition() const { return pointAt(0); }
    bool isOnLastPoint() const { return m_pointIndex + 1 >= pointCount(); }
    TQPointObject advanceToNextAnimationPoint();
    Rect advanceToAndReturnNextFrameForAnimation();

    void setFrame(const Rect&) override;
    void updateImageFrameAndURL();

private:
    void setup() override;
    void setUpImageView();

    unsigned pointCount() const;
    TQPointObject pointAt(unsigned index) const;
    bool canMove() const;
    Rect frameForPoint(const TQPointObject&, Size imageAspect, Size viewPort) const;
    void runKenBurns(Task completion, bool repeats);
    void finishedAnimatingToAFrame(Task completion, bool repeats);

    std::optional<TQImageObject> m_imageDO;
    std::shared_ptr<TQImageView> m_imageView;
    unsigned m_pointIndex = 0;
    bool m_isRunning = false;
    bool m_wantsToStop = false;
    Timer m_segment;
};

} // namespace lumora
