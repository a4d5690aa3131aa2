// The image view of cover pictures, which lie on dark ground: clear inside a faint white frame, with white controls.
#pragma once

#include "ui/components/remote_image_view.h"

namespace lumora {

class QELArticleCoverImageView : public QELImageView {
public:
    using QELImageView::QELImageView;

    const QELArticleCPImageBoxStyle& style() const override;

protected:
    void setup() override;
};

} // namespace lumora
