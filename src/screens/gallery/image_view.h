// One picture of the gallery in two versions: a small one for the stack and the grid, and a large one for full screen.
// Each is fetched when it is first wanted, behind an overlay of its own, and fades in over the other.
#pragma once

#include "core/model/image.h"
#include "platform/ui/view.h"

namespace lumora {

class ImageView;
class QELLoadAndErrorView;

enum class TQGalleryImageDisplayMode { LowRes = 0, HighRes = 1, None = 2 };

// A short cut jumps to a state, as a picture does that the reader cannot see yet.
enum class ShortCut : bool { No, Yes };

class TQGalleryImageView final : public View {
public:
    TQGalleryImageView();

    // A placeholder until the host sets it.
    QString subtitleText;
    // The issue with which the pictures are cached.
    QELContext context;
    // Null until they have arrived.
    Image lowRes;
    Image highRes;

    // Fetches nothing yet.
    void supplyURLBig(const QString& urlBig, const QString& urlSmall, Size dimensions);
    Size imageSize() const { return m_imageSize; }

    TQGalleryImageDisplayMode displayMode() const { return m_displayMode; }
    void setDisplayMode(TQGalleryImageDisplayMode, ShortCut = ShortCut::No);

    // Keeps the large version's spinner at its own size while the view is shown at that scale.
    void scaleHighResLoadingViewWithScale(float);
    // Both from 0 to 1.
    void tintBlack(float alpha);
    void setDropShadowOpacity(float);

    void setFrame(const Rect&) override;

private:
    struct Version {
        QString url;
        std::shared_ptr<QELLoadAndErrorView> overlay;
        // Made when the picture first fades in.
        std::shared_ptr<ImageView> imageView;
        // Only the overlay's reload button asks a second time.
        bool wasRequested = false;

        bool isOpaque() const;
        void setAlpha(float) const;
        void showOverlay() const;
        void hideOverlay(ShortCut = ShortCut::No) const;
        void prepareToReload();
    };

    void setup() override;

    void switchToLowRes();
    void switchToHighResWithShortCut(ShortCut);
    void loadLowRes();
    void loadHighRes();
    void loadingFailedLowRes();
    void loadingFailedHighRes();

    void animateInLowResImage(const Image&);
    void animateInHighResImage(const Image&);
    void fadeIn(Version&, Version& other, const Image&, float duration, std::function<bool()> isWanted);
    std::shared_ptr<ImageView> createImageViewWithImage(const Image&);
    void animateInHighResLoadingView();
    void animateOutHighResLoadingView();
    void enableTint();

    Version m_low;
    Version m_high;
    Size m_imageSize;
    TQGalleryImageDisplayMode m_displayMode = TQGalleryImageDisplayMode::None;
    ViewPtr m_shadowView;
};

} // namespace lumora
