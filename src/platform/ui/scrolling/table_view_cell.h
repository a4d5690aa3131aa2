// One row of a table, with a text, a detail, a picture and an accessory for those who want them.
#pragma once

#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/scrolling/reusable_view.h"

namespace lumora {

// Value has the detail at the right, Subtitle below the text.
enum class TableCellStyle { Default, Value, Subtitle };
enum class TableCellAccessory { None, DisclosureIndicator, Checkmark };
enum class TableCellSelectionStyle { None, Default };

class TableViewCell : public Cell {
public:
    explicit TableViewCell(TableCellStyle = TableCellStyle::Default, const QString& reuseIdentifier = {});
    ~TableViewCell() override;

    // Each is made when first asked for.
    const std::shared_ptr<Label>& textLabel();
    const std::shared_ptr<Label>& detailTextLabel();
    const std::shared_ptr<ImageView>& imageView();

    TableCellAccessory accessoryType() const;
    void setAccessoryType(TableCellAccessory);
    ViewPtr accessoryView() const;
    void setAccessoryView(ViewPtr);
    void setSelectionStyle(TableCellSelectionStyle);

    // For the table: the line along the bottom edge. A clear one is none.
    void setSeparator(Color, Insets);

    void setSelected(bool selected, bool animated = false) override;
    void setHighlighted(bool highlighted, bool animated = false) override;
    void layoutSubviews() override;

protected:
    void setup() override;
    bool showsSelection() const override;

private:
    struct Row;
    const std::unique_ptr<Row> m_row;
};

using TableViewCellPtr = std::shared_ptr<TableViewCell>;

} // namespace lumora
