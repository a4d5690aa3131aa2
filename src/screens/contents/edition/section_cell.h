// A section's cover, one whole page of the edition table: a picture over its mirror image, a gradient, and two texts.
#pragma once

#include "platform/base/timer.h"
#include "platform/ui/special_layers.h"
#include "screens/contents/edition/edition_cells.h"

namespace lumora {

class QELTextBoxView;

// Draws its subviews as many times as its layer says.
class QELReplicatorView final : public View {
public:
    explicit QELReplicatorView(const Rect& frame = {})
        : View(frame, make<ReplicatorLayer>())
    {
    }

    ReplicatorLayer& replicatorLayer() const { return static_cast<ReplicatorLayer&>(*layer()); }
};

class QELTOCSectionCell final : public QELTOCImageCell {
public:
    enum class Entrance { None, FromRight, FromLeft };

    // The title is set in capitals, and grows upwards from the subtitle. Each has two lines at most.
    void setTitle(const QString& title, const QString& subtitle, Entrance);
    void cleanForReuse();

    // With parallax the picture is wider than the page, and the progress, from 0 to 1, pans across it.
    bool useParallax() const { return m_useParallax; }
    void setUseParallax(bool);
    float parallaxProgress() const { return m_parallaxProgress; }
    void setParallaxProgress(float);

    const std::shared_ptr<QELTextBoxView>& titleTextView() const { return m_title.view; }
    const std::shared_ptr<QELTextBoxView>& subTitleTextView() const { return m_subtitle.view; }

protected:
    void setup() override;

private:
    struct Text {
        std::shared_ptr<QELTextBoxView> view;
        Timer entrance;
    };

    void addImageView();
    std::shared_ptr<QELTextBoxView> addTextView();
    static void slideIn(Text&, float distance, double delay);
    void updateToParallaxChanges();

    Text m_title;
    Text m_subtitle;
    std::shared_ptr<ImageView> m_lowerGradient;
    bool m_useParallax = false;
    float m_parallaxProgress = 0;
};

} // namespace lumora
