// The base of cells and headers: views that are kept when they scroll out of sight, and handed out again.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

class ReusableView : public View {
public:
    using Factory = std::function<std::shared_ptr<ReusableView>()>;

    using View::View;

    // One without an identifier is not reused.
    const QString& reuseIdentifier() const { return m_reuseIdentifier; }
    void setReuseIdentifier(const QString& identifier) { m_reuseIdentifier = identifier; }
    // Just before it is handed out again.
    virtual void prepareForReuse() {}

private:
    QString m_reuseIdentifier;
};

// A reusable view that can be pressed and selected. Subviews go into its content view.
class Cell : public ReusableView {
public:
    explicit Cell(const Rect& frame = {});
    ~Cell() override;

    const ViewPtr& contentView() const;
    // Both fill the cell behind the content; the second shows while it is highlighted or selected.
    ViewPtr backgroundView() const;
    void setBackgroundView(ViewPtr);
    ViewPtr selectedBackgroundView() const;
    void setSelectedBackgroundView(ViewPtr);

    bool isSelected() const;
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const;
    virtual void setHighlighted(bool highlighted, bool animated = false);

    void prepareForReuse() override;
    void layoutSubviews() override;

protected:
    void setup() override;
    virtual bool showsSelection() const { return true; }

private:
    struct Layers;
    const std::unique_ptr<Layers> m_layers;
};

} // namespace lumora
