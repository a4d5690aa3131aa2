/*
 * Covers the host with a scrim, finds a place beside the target for a bubble, and puts the
 * controller's view and an arrow in it. The scrim holds the bubble, the bubble holds the popover,
 * and the popover knows the scrim only weakly, so ownership runs one way. Presenting again first
 * dismisses what is shown. A touch outside or Escape dismisses and then sends the signal, while a
 * direct dismiss() sends nothing.
 */
#include "platform/ui/controls/popover.h"

#include "platform/reactive/subject.h"
#include "platform/ui/controls/dialog_parts.h"
#include "platform/ui/controls/palette.h"
#include "platform/ui/window.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lumora {
namespace {

constexpr Size kArrowSize{24, 11};
constexpr float kScreenMargin = 10;

// The bubble keeps its popover alive, so the popover lasts as long as it is in a window, and no longer.
class BubbleView final : public View {
public:
    using View::View;

    std::shared_ptr<Popover> popover;
};

Image arrowImage(bool pointsUp)
{
    return Image::drawScalable(kArrowSize, [pointsUp](QPainter& painter) {
        // Pointing up, the base lies at 11 and the tip at 11 - 11 = 0. Pointing down, the base
        // lies at 0 and the tip at 11.
        const float base = pointsUp ? kArrowSize.height : 0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette::kPanel.toQt());
        painter.drawPolygon(
            QPolygonF({{0, base}, {kArrowSize.width / 2, kArrowSize.height - base}, {kArrowSize.width, base}}));
    });
}

float keepBetween(float value, float lowest, float highest)
{
    // The lowest value wins when it exceeds the highest, as happens where there is too little
    // room. std::clamp() does not allow such bounds.
    return std::round(std::max(std::min(value, highest), lowest));
}

} // namespace

struct Popover::Bubble {
    ViewControllerPtr content;
    std::optional<Size> contentSize;
    // A strong pointer would close a ring through the bubble, and neither would ever be freed.
    std::weak_ptr<Scrim> scrim;
    Subject<Unit> dismissals;
};

Popover::Popover(ViewControllerPtr content)
    : m_bubble(new Bubble{std::move(content)})
{
}

Popover::~Popover() = default;

std::shared_ptr<Popover> Popover::containing(const View* view)
{
    for (; view; view = view->superview()) {
        if (const auto* bubble = dynamic_cast<const BubbleView*>(view))
            return bubble->popover;
    }
    return nullptr;
}

const ViewControllerPtr& Popover::contentController() const { return m_bubble->content; }

void Popover::setContentSize(Size size) { m_bubble->contentSize = size; }

void Popover::presentFromRect(const Rect& rect, View& inView, PopoverArrow arrow, bool animated)
{
    dismiss(false);
    View& host = inView.window() ? *inView.window() : inView;
    const auto scrim = host.add<Scrim>(host.bounds());
    scrim->setBackgroundColor(palette::kScrim.withAlpha(0.22f));
    scrim->onEscape = scrim->onTouchOutside = guarded(this, [this] {
        // Comes before the signal, so that listeners already find isVisible() false.
        dismiss();
        m_bubble->dismissals.next();
    });
    m_bubble->scrim = scrim;

    const ViewPtr content = contentController()->view();
    const Rect target = scrim->convertRectFrom(rect, &inView);
    const Rect room = scrim->bounds().insetBy(kScreenMargin, kScreenMargin);
    Size size = m_bubble->contentSize.value_or(content->frame().size());
    // The height also leaves room for the arrow, which stands outside the bubble.
    size = {std::min(size.width, room.width), std::min(size.height, room.height - kArrowSize.height)};

    const float roomBelow = room.maxY() - target.maxY();
    // Below will do if the bubble fits there, or if above has no more room. With 200 points below
    // and 300 above, a bubble of 150 needs 161 and goes below, but one of 400 goes above.
    const bool isRoomier = roomBelow >= std::min(size.height + kArrowSize.height, target.y - room.y);
    const bool isBelow = arrow == PopoverArrow::Up || (arrow == PopoverArrow::Any && isRoomier);
    const float top = isBelow ? target.maxY() + kArrowSize.height : target.y - kArrowSize.height - size.height;
    // Staying on the screen comes first: where neither side has enough room, the bubble may cover
    // part of the target.
    const Point origin{keepBetween(target.midX() - size.width / 2, room.x, room.maxX() - size.width),
        keepBetween(top, room.y, room.maxY() - size.height)};

    const auto bubble = scrim->add<BubbleView>(Rect::at(origin, size));
    bubble->popover = strong(this);
    const ViewPtr panel = makePanel(bubble->bounds());
    bubble->addSubview(panel);
    // Aims at the target's middle even when the bubble was pushed sideways, but stays clear of the
    // rounded corners.
    const float arrowX = keepBetween(target.midX() - origin.x - kArrowSize.width / 2, kPanelCornerRadius,
        size.width - kPanelCornerRadius - kArrowSize.width);
    bubble->add<ImageView>(arrowImage(isBelow))
        ->setFrame(Rect::at({arrowX, isBelow ? -kArrowSize.height : size.height}, kArrowSize));

    // Before the content comes in, which may want the keyboard for itself.
    scrim->open(animated);
    content->setFrame(panel->bounds());
    panel->addSubview(content);
}

void Popover::dismiss(bool animated)
{
    // Emptied before closing, so a second call does nothing, and isVisible() is false while the
    // scrim is still fading.
    if (const auto scrim = std::exchange(m_bubble->scrim, {}).lock())
        scrim->close(animated);
}

bool Popover::isVisible() const { return !m_bubble->scrim.expired(); }

Signal<Unit> Popover::dismissedByUser() const { return m_bubble->dismissals.signal(); }

} // namespace lumora
