/*
 * Builds a table cell from parts that are made when first needed: two labels, a picture, an
 * accessory and a separator. Getting a label or the picture, or changing the accessory or
 * separator, asks for layout. Layout then takes the accessory's room from the right and the
 * picture's from the left, and gives the rest to the texts. Changes of selection and highlight are
 * passed down to the content.
 */
#include "platform/ui/scrolling/table_view_cell.h"

#include "platform/ui/controls/palette.h"

#include <QPainter>

#include <cmath>

namespace lumora {
namespace {

constexpr float kMargin = 15;
constexpr float kGap = 10;

// Whatever is not Checkmark gets the arrow, so None has to be sorted out before the call, as
// setAccessoryType() does.
Image accessoryImage(TableCellAccessory accessory)
{
    const bool isCheckmark = accessory == TableCellAccessory::Checkmark;
    const QPolygonF stroke
        = isCheckmark ? QPolygonF({{1, 7.5}, {5, 12}, {13, 2}}) : QPolygonF({{6, 1}, {12, 7}, {6, 13}});
    const Image image = Image::drawScalable({14, 14}, [stroke](QPainter& painter) {
        painter.setPen(QPen(palette::kPlaceholder.toQt(), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(stroke);
    });
    return isCheckmark ? image.asTemplate() : image;
}

// Rounded to whole units: a height of 17 in 44 gives 13.5 and so y = 14.
Rect centeredVertically(float x, Size size, float height)
{
    return {x, std::round((height - size.height) / 2), size.width, size.height};
}

} // namespace

struct TableViewCell::Row {
    TableCellStyle style;
    TableCellAccessory accessory = TableCellAccessory::None;
    TableCellSelectionStyle selectionStyle = TableCellSelectionStyle::Default;
    std::shared_ptr<Label> text;
    std::shared_ptr<Label> detail;
    std::shared_ptr<ImageView> picture;
    ViewPtr accessoryView;
    ViewPtr separator;
    Insets separatorInset;

    // Labels and pictures anywhere in the content change their look with the cell.
    static void highlightContent(View& view, bool highlighted)
    {
        if (auto* label = dynamic_cast<Label*>(&view))
            label->setHighlighted(highlighted);
        else if (auto* imageView = dynamic_cast<ImageView*>(&view))
            imageView->setHighlighted(highlighted);
        // Goes on below labels and pictures too, so nested content changes with the rest.
        for (const ViewPtr& subview : view.subviews())
            highlightContent(*subview, highlighted);
    }

    void layOutTexts(Rect area) const
    {
        const bool hasDetail = detail && !detail->text().isEmpty();
        const Size detailSize = hasDetail ? detail->sizeThatFits({}) : Size{};
        if (hasDetail && style == TableCellStyle::Subtitle) {
            const float textHeight = text ? text->sizeThatFits({}).height : 0;
            // The two lines are centred as one block. Texts of 20 and 15 in a height of 44 make
            // 35, so the text runs from 5 to 25 and the detail from 25 to 40.
            area = centeredVertically(area.x, {area.width, textHeight + detailSize.height}, area.height);
            area.height = textHeight;
            detail->setFrame({area.x, area.maxY(), area.width, detailSize.height});
        } else if (hasDetail) {
            // The detail gets at most half. In a width of 200, a detail of 120 is cut to 100, and
            // the text keeps 200 - 100 - 10 = 90.
            const float width = std::min(detailSize.width, area.width / 2);
            detail->setFrame({area.maxX() - width, 0, width, area.height});
            area.width -= width + kGap;
        }
        if (text)
            text->setFrame(area);
    }
};

TableViewCell::TableViewCell(TableCellStyle style, const QString& reuseIdentifier)
    : Cell({0, 0, 320, 44})
    , m_row(new Row{style})
{
    setReuseIdentifier(reuseIdentifier);
}

TableViewCell::~TableViewCell() = default;

void TableViewCell::setup()
{
    Cell::setup();
    setBackgroundColor(Color::white());
    const auto selection = make<View>();
    selection->setBackgroundColor(palette::kPressed);
    setSelectedBackgroundView(selection);
}

const std::shared_ptr<Label>& TableViewCell::textLabel()
{
    if (!m_row->text) {
        m_row->text = contentView()->add<Label>();
        m_row->text->setTextColor(palette::kText);
    }
    // Whoever asks is likely to change the text.
    setNeedsLayout();
    return m_row->text;
}

const std::shared_ptr<Label>& TableViewCell::detailTextLabel()
{
    if (!m_row->detail) {
        m_row->detail = contentView()->add<Label>();
        m_row->detail->setTextColor(palette::kSecondaryText);
        m_row->detail->setFont(Font::system(m_row->style == TableCellStyle::Subtitle ? 12 : 17));
    }
    setNeedsLayout();
    return m_row->detail;
}

const std::shared_ptr<ImageView>& TableViewCell::imageView()
{
    if (!m_row->picture)
        m_row->picture = contentView()->add<ImageView>();
    setNeedsLayout();
    return m_row->picture;
}

TableCellAccessory TableViewCell::accessoryType() const { return m_row->accessory; }

// Setting the type it already has does nothing, so a view given through setAccessoryView() then
// stays.
void TableViewCell::setAccessoryType(TableCellAccessory accessory)
{
    if (std::exchange(m_row->accessory, accessory) != accessory)
        setAccessoryView(accessory == TableCellAccessory::None ? nullptr : make<ImageView>(accessoryImage(accessory)));
}

ViewPtr TableViewCell::accessoryView() const { return m_row->accessoryView; }

void TableViewCell::setAccessoryView(ViewPtr view)
{
    // The old view is removed only if it is still in this cell, as it may have been put elsewhere
    // since.
    if (const ViewPtr old = std::exchange(m_row->accessoryView, view); old && old->superview() == this)
        old->removeFromSuperview();
    if (view)
        addSubview(view);
    setNeedsLayout();
}

void TableViewCell::setSelectionStyle(TableCellSelectionStyle style) { m_row->selectionStyle = style; }

bool TableViewCell::showsSelection() const { return m_row->selectionStyle != TableCellSelectionStyle::None; }

void TableViewCell::setSeparator(Color color, Insets inset)
{
    // A clear colour makes no separator, but it does go to one that exists, so a reused cell loses
    // its line.
    if (!m_row->separator && color.alpha == 0)
        return;
    if (!m_row->separator) {
        m_row->separator = add<View>();
        m_row->separator->setUserInteractionEnabled(false);
    }
    m_row->separator->setBackgroundColor(color);
    m_row->separatorInset = inset;
    setNeedsLayout();
}

void TableViewCell::setSelected(bool selected, bool animated)
{
    Cell::setSelected(selected, animated);
    // Comes after the base class has stored the new state. Both flags count, here and in
    // setHighlighted(), so a selected cell keeps its look when the highlight ends.
    Row::highlightContent(*contentView(), showsSelection() && (isSelected() || isHighlighted()));
}

void TableViewCell::setHighlighted(bool highlighted, bool animated)
{
    Cell::setHighlighted(highlighted, animated);
    Row::highlightContent(*contentView(), showsSelection() && (isSelected() || isHighlighted()));
}

void TableViewCell::layoutSubviews()
{
    const Row& row = *m_row;
    Rect content = bounds();
    if (row.separator) {
        const Insets& inset = row.separatorInset;
        row.separator->setFrame({inset.left, content.height - 1, content.width - inset.left - inset.right, 1});
    }
    if (row.accessoryView) {
        const Size size = row.accessoryView->frame().size();
        // In a cell 320 wide, an accessory of 14 leaves the content 320 - 29 = 291. It stands at
        // 291, outside the content view, with 15 free to its right.
        content.width -= size.width + kMargin;
        row.accessoryView->setFrame(centeredVertically(content.width, size, content.height));
    }
    contentView()->setFrame(content);

    float left = kMargin;
    if (row.picture && row.picture->image()) {
        Size size = row.picture->image().size();
        // Scaled down to the cell's height but not up: 60 by 60 in a height of 44 becomes 44 by
        // 44, and the texts then start at 15 + 44 + 15 = 74.
        size = size * std::min(1.f, content.height / size.height);
        row.picture->setFrame(centeredVertically(left, size, content.height));
        left += size.width + kMargin;
    }
    // With that picture and accessory the texts get 291 - 74 - 10 = 207. A cell too narrow for its
    // parts gives them 0 instead of a negative width.
    row.layOutTexts(
        {left, 0, std::max(content.width - left - (row.accessoryView ? kGap : kMargin), 0.f), content.height});
}

} // namespace lumora
