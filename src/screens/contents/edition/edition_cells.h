// The picture cells of the edition table: the front page and an article's cover. A section's cover is in
// section_cell.h.
#pragma once

#include "platform/ui/scrolling/table_view_cell.h"
#include "ui/cards/article_cover_image_view.h"

namespace lumora {

// Shows no selection. Each subclass places the image view.
class QELTOCImageCell : public TableViewCell {
public:
    const std::shared_ptr<QELArticleCoverImageView>& qelImageView() const { return m_imageView; }

    // Loads the picture at the image view's present size in pixels.
    void setImageSource(ImageProtocolPtr, const QELContext&);

protected:
    void setup() override;
    void fillWithImageView();

private:
    const std::shared_ptr<QELArticleCoverImageView> m_imageView = make<QELArticleCoverImageView>();
};

class QELTOCFrontPageCell final : public QELTOCImageCell {
protected:
    void setup() override;
};

class QELTOCArticleCell final : public QELTOCImageCell {
protected:
    void setup() override;
};

} // namespace lumora
