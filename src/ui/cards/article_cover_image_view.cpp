/*
 * Gives cover pictures their own look by replacing the base style and the opacity that its setup
 * leaves.
 */
#include "ui/cards/article_cover_image_view.h"

namespace lumora {

void QELArticleCoverImageView::setup()
{
    QELImageView::setup();
    // Must follow the base setup, so that this setting is the last.
    setOpaque(false);
}

const QELArticleCPImageBoxStyle& QELArticleCoverImageView::style() const
{
    static const auto coverStyle = [] {
        QELArticleCPImageBoxStyle style;
        style.backgroundColor = Color::clear();
        style.borderColor = Color::gray(1, 0.1f);
        style.refreshButtonColor = Color::white();
        style.activityIndicatorColor = Color::white();
        return style;
    }();
    return coverStyle;
}

} // namespace lumora
