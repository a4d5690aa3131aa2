// Where the covers of an issue grid lie, on each device.
#pragma once

#include "platform/ui/scrolling/collection_view_layout.h"

namespace lumora {

// On the tablet the covers of a row stand side by side from the left inset, instead of being spread over the row.
class QELIssueGroupViewLayout : public FlowLayout {
public:
    std::vector<LayoutAttributes> attributesInRect(const Rect&) override;
    std::optional<LayoutAttributes> attributesForItem(IndexPath) override;

private:
    float leftAlignedX(const LayoutAttributes&);
};

class QELIssueGroupViewLayoutPad final : public QELIssueGroupViewLayout {
public:
    static constexpr Size kCoverSize{300, 290};

    QELIssueGroupViewLayoutPad();
};

class QELIssueGroupViewLayoutPhone final : public QELIssueGroupViewLayout {
public:
    // As wide as the screen, less its margins.
    static Size coverSize();

    QELIssueGroupViewLayoutPhone();
};

class QELIssueGroupViewLayoutPDFPad final : public QELIssueGroupViewLayout {
public:
    static constexpr Size kCoverSize{220, 405};

    QELIssueGroupViewLayoutPDFPad();
};

} // namespace lumora
