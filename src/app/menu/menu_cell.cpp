/*
 * Draws a menu row from a background image, a title and an arrow. The row's place in its group is
 * fixed when the cell is made and picks the background images, while the group type and the
 * selected and highlighted states may change later. Every such change runs updateAssetsAndColors,
 * which works out the fonts, colours and images afresh from the current state, so the order of the
 * changes does not matter.
 */
#include "app/menu/menu_cell.h"

#include "core/webservices/configuration/configuration.h"
#include "platform/ui/controls/image_view.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/labels/styled_labels.h"

namespace lumora {

namespace {

constexpr float kMargin = 21;
constexpr Size kArrowSize{8, 14};
constexpr Color kPressedColor = Color::gray(0.88f);

struct Look {
    const char* typeName;
    const char* image;
    Insets caps;
    Insets highlightedCaps;
};

// The table is indexed by the enum's value, so its rows must stay in the order Top, Middle,
// Bottom, Single.
const Look& lookOf(QELMainMenuCellType type)
{
    static constexpr Look looks[] = {
        {"QELMainMenuCellTypeTop", "bg_menu_item_top", {1, 21, 1, 0}, {1, 0, 1, 0}},
        {"QELMainMenuCellTypeMiddle", "bg_menu_item_middle", {1, 21, 1, 0}, {1, 0, 0, 0}},
        {"QELMainMenuCellTypeBottom", "bg_menu_item_bottom", {0, 0, 1, 5}, {1, 0, 0, 0}},
        {"QELMainMenuCellTypeSingle", "bg_menu_item_single", {1, 0, 1, 0}, {1, 0, 1, 0}},
    };
    return looks[int(type)];
}

// Takes the font and colour recorded for a label class, but sets the size itself. Where nothing
// was recorded, the default font and black stand in.
template<typename StyledLabel>
void takeStyleOf(Label& label, float fontSize)
{
    label.setFont(StyledLabel::recordedFont().value_or(Font()).withSize(fontSize));
    label.setTextColor(StyledLabel::recordedTextColor().value_or(Color::black()));
}

} // namespace

// "QelMenuCell" and Top give "QelMenuCellQELMainMenuCellTypeTop". The type must be part of the
// name, since a cell's background images are set only once, in setup.
QString QELMainMenuCell::reuseIdentifierFor(const QString& identifier, QELMainMenuCellType type)
{
    return identifier + lookOf(type).typeName;
}

QELMainMenuCell::QELMainMenuCell(const QString& identifier, QELMainMenuCellType type)
    : TableViewCell(TableCellStyle::Default, reuseIdentifierFor(identifier, type))
    , m_type(type)
{
}

void QELMainMenuCell::setup()
{
    TableViewCell::setup();
    const Look& look = lookOf(m_type);
    m_backgroundImage = contentView()->add<ImageView>();
    m_backgroundImage->setImage(Image::named(look.image).resizable(look.caps));
    m_backgroundImage->setHighlightedImage(Image::named(look.image + QString("_h")).resizable(look.highlightedCaps));
    m_titleLabel = contentView()->add<Label>();
    m_arrowImageView = contentView()->add<ImageView>();
    // Comes last, since it uses all three views made above.
    updateAssetsAndColors();
}

void QELMainMenuCell::configureForMenuItem(const QELMenuItem& item) { m_titleLabel->setText(item.title); }

void QELMainMenuCell::adjustCellAccordingToGroupType(const QString& groupType)
{
    m_groupType = groupType;
    updateAssetsAndColors();
}

void QELMainMenuCell::setSelected(bool selected, bool animated)
{
    // The base class goes first, because the update reads the state back through isSelected().
    TableViewCell::setSelected(selected, animated);
    updateAssetsAndColors();
}

void QELMainMenuCell::setHighlighted(bool highlighted, bool animated)
{
    TableViewCell::setHighlighted(highlighted, animated);
    updateAssetsAndColors();
}

void QELMainMenuCell::updateAssetsAndColors()
{
    // Until a group type is given it is empty, and the row takes the default style.
    if (m_groupType == "editorial")
        takeStyleOf<QELLabelMenuEditorial>(*m_titleLabel, 18);
    else
        takeStyleOf<QELLabelMenuDefault>(*m_titleLabel, 17);
    // Must follow the style above, which sets a text colour of its own.
    if (isSelected())
        m_titleLabel->setTextColor(Color::white());

    m_arrowImageView->setImage(
        Image::named(isSelected() ? "icon_navigate_thin_arrow_right_s.png" : "icon_navigate_thin_arrow_right.png"));
    m_backgroundImage->setHighlighted(isSelected() || isHighlighted());
    // Pressing wins over selection: a selected row that is pressed shows the pressed colour until
    // it is let go.
    selectedBackgroundView()->setBackgroundColor(
        isHighlighted() ? kPressedColor : QELAppearanceProxy::sharedInstance().defaultPrimaryColor());
}

void QELMainMenuCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const Rect content = contentView()->bounds();
    m_backgroundImage->setFrame(content);
    // In a row 320 wide the title runs from 21 to 278, and the arrow, centred at 299, from 295 to
    // 303, so they do not overlap.
    m_titleLabel->setFrame(content.insetBy({0, kMargin, 0, 2 * kMargin}));
    m_arrowImageView->setFrame(Rect::around({content.maxX() - kMargin, content.midY()}, kArrowSize));
}

} // namespace lumora
