/*
 * Places a cell's image view over its whole content and requests pictures to fit that size.
 */
#include "screens/contents/edition/edition_cells.h"

#include "platform/base/device.h"

namespace lumora {

void QELTOCImageCell::setup()
{
    TableViewCell::setup();
    setSelectionStyle(TableCellSelectionStyle::None);
}

void QELTOCImageCell::fillWithImageView()
{
    m_imageView->setFrame(contentView()->bounds());
    m_imageView->setAutoresizing(Flexible::Size);
    contentView()->addSubview(m_imageView);
}

void QELTOCImageCell::setImageSource(ImageProtocolPtr source, const QELContext& context)
{
    // The size asked for below is read from the image view's bounds, which may be out of date
    // until a pending layout has run.
    layoutIfNeeded();
    m_imageView->setImageSource(
        std::move(source), context, ContentMode::ScaleAspectFill, m_imageView->bounds().size() * Device::screenScale());
}

void QELTOCFrontPageCell::setup()
{
    QELTOCImageCell::setup();
    fillWithImageView();
}

void QELTOCArticleCell::setup()
{
    QELTOCImageCell::setup();
    // A picture that fills its cell by aspect can be larger than the cell, and would show over the
    // neighbouring rows.
    setClipsToBounds(true);
    fillWithImageView();
}

} // namespace lumora
