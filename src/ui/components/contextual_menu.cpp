/*
 * Serves a view with a long press that opens a Fan in the window, moves its highlight with the
 * finger and reports the item under it at the end. The recognizer sits on the served view and
 * drives pressChanged(), which leads to show(), follow() and then choose() or dismiss(). The menu
 * holds m_fan just while the press is running. On closing it gives the fan up, and the fan removes
 * itself after its fade, so a new press can open another one meanwhile.
 */
#include "ui/components/contextual_menu.h"

#include "platform/ui/controls/image_view.h"
#include "platform/ui/gestures/long_press_gesture_recognizer.h"
#include "platform/ui/view_animation.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumora {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kStartCircleRadius = 25;
constexpr float kGapBetweenItems = 18;
// How far outside an item the finger still counts as over it.
constexpr float kReach = 12;
constexpr float kHighlightedScale = 1.2f;
constexpr float kFoldedScale = 0.2f;
// Leaves the status strip free, and room for a highlighted item to grow.
constexpr Insets kScreenMargin{28, 8, 8, 8};
constexpr Color kScrimColor = Color::gray(0, 0.45f);

constexpr AnimationOptions kSpring{
    .duration = 0.4, .beginsFromCurrentState = true, .allowsUserInteraction = true, .springDamping = 0.65f};
constexpr AnimationOptions kFade{.duration = 0.2, .beginsFromCurrentState = true, .allowsUserInteraction = true};

// The items stand on an arc above the finger, which is turned as little as keeps them all inside `area`.
std::vector<Point> placesAround(Point finger, int count, float itemRadius, float padding, const Rect& area)
{
    constexpr int kTurnsPerSide = 18;
    const float distance = kStartCircleRadius + padding + itemRadius;
    // Neighbouring centres end up one item's diameter plus the gap apart. With a radius of 25 and
    // a padding of 30 the distance is 80, the sine of half the angle is 34 / 80, and the spacing
    // is about 50 degrees. The limit of 1 keeps the argument valid for asin() when the items are
    // large.
    const float spacing = 2 * std::asin(std::min((itemRadius + kGapBetweenItems / 2) / distance, 1.f));
    // Centres inside this smaller area keep the whole items inside the given one.
    const Rect room = area.insetBy(itemRadius, itemRadius);

    std::vector<Point> places(count);
    for (int attempt = 0; attempt <= 2 * kTurnsPerSide; ++attempt) {
        // Tries 0, 1, -1, 2, -2 and so on up to 18 steps of 10 degrees to either side, so the
        // first arc that fits is also the one turned least.
        const int turns = attempt % 2 ? (attempt + 1) / 2 : -attempt / 2;
        // Centres the arc on straight up. Three items with a spacing of 50 degrees and no turn
        // stand at -140, -90 and -40 degrees.
        const float first = -kPi / 2 + float(turns) * kPi / kTurnsPerSide - spacing * float(count - 1) / 2;
        for (int index = 0; index < count; ++index) {
            const float angle = first + spacing * float(index);
            places[index] = finger + Point{std::cos(angle), std::sin(angle)} * distance;
        }
        if (std::all_of(places.begin(), places.end(), [&](Point place) { return room.contains(place); }))
            return places;
    }

    // Deep in a corner no turn is enough, so the arc opens towards the middle and is pushed clear of the edges.
    const Point inwards = area.center() - finger;
    const float first = std::atan2(inwards.y, inwards.x) - spacing * float(count - 1) / 2;
    // One shift is gathered for the whole arc, which keeps the items' distances from each other.
    // If the left limit is 36 and an item stands at 20, the shift grows by 16. The next items are
    // measured with that shift already applied, so they add just what they still lack.
    Point push;
    for (int index = 0; index < count; ++index) {
        const float angle = first + spacing * float(index);
        places[index] = finger + Point{std::cos(angle), std::sin(angle)} * distance;
        const Point place = places[index] + push;
        push += Point{std::min(std::max(place.x, room.minX()), room.maxX()),
                    std::min(std::max(place.y, room.minY()), room.maxY())}
            - place;
    }
    for (Point& place : places)
        place += push;
    return places;
}

} // namespace

// What one long press shows. It fades out by itself, so the menu that made it need not outlive the choice.
class HXContextualMenu::Fan final : public View {
public:
    using View::View;

    void open(Point finger, std::vector<ViewPtr> items, float padding)
    {
        m_finger = finger;
        m_items = std::move(items);
        // Touches are not handled here. The finger is followed by the press on the served view,
        // which calls follow().
        setUserInteractionEnabled(false);
        setBackgroundColor(kScrimColor);
        setAlpha(0);
        addStartCircle();

        float itemRadius = 0;
        for (const ViewPtr& item : m_items) {
            // The largest half side of the items sets the spacing for the whole arc, so items of
            // different sizes do not overlap.
            itemRadius = std::max({itemRadius, item->bounds().width / 2, item->bounds().height / 2});
            addSubview(item);
            // Folding before the animation gives the items their starting point under the finger,
            // from which they spring to their places.
            fold(*item);
        }
        const auto places
            = placesAround(finger, int(m_items.size()), itemRadius, padding, bounds().insetBy(kScreenMargin));
        animate(kFade, [this] { setAlpha(1); });
        animate({.duration = kSpring.duration, .springDamping = kSpring.springDamping}, [&] {
            for (size_t index = 0; index < m_items.size(); ++index) {
                m_items[index]->setCenter(places[index]);
                m_items[index]->setTransform({});
            }
        });
    }

    std::optional<int> highlightedIndex() const { return m_highlighted; }

    void follow(Point finger)
    {
        std::optional<int> nearest;
        float shortest = kReach;
        for (int index = 0; index < std::ssize(m_items); ++index) {
            // Treats an item as a circle as wide as the view and measures from its rim. For a
            // width of 50, a finger 35 from the centre is 10 outside and counts, but one 38 away
            // is 13 outside and does not. Inside an item the value is negative.
            const float outside = (m_items[index]->center() - finger).length() - m_items[index]->bounds().width / 2;
            // Lowering the limit with each hit leaves the nearest item, and at equal distance the
            // later one.
            if (outside <= shortest) {
                shortest = outside;
                nearest = index;
            }
        }
        highlight(nearest);
    }

    // A chosen item stays where it is while the others fold back under the finger.
    void close(std::optional<int> chosen)
    {
        // Takes the highlighted picture away but not the larger scale, so a chosen item fades out
        // at the size it had.
        if (m_highlighted)
            setItemHighlighted(*m_highlighted, false);
        const auto fadeAway = [&] {
            setAlpha(0);
            for (int index = 0; index < std::ssize(m_items); ++index) {
                // An empty choice differs from every index, so after a dismissal all the items
                // fold.
                if (index != chosen)
                    fold(*m_items[index]);
            }
        };
        animate(kFade, fadeAway, guarded(this, [this](bool) { removeFromSuperview(); }));
    }

private:
    void addStartCircle()
    {
        const auto circle = add<View>(Rect::around(m_finger, Size{2, 2} * kStartCircleRadius));
        circle->setBackgroundColor(Color::gray(1, 0.15f));
        circle->layer()->setCornerRadius(kStartCircleRadius);
        circle->layer()->setBorderWidth(2);
        circle->layer()->setBorderColor(Color::gray(1, 0.7f));
    }

    void fold(View& item) const
    {
        item.setCenter(m_finger);
        item.setTransform(Transform3D::scale(kFoldedScale, kFoldedScale));
    }

    void highlight(std::optional<int> index)
    {
        // follow() runs at each move of the finger. Without this test the spring would start again
        // each time.
        if (index == m_highlighted)
            return;
        const auto show = [this](int which, bool isHighlighted) {
            const float scale = isHighlighted ? kHighlightedScale : 1;
            setItemHighlighted(which, isHighlighted);
            animate(kSpring, [&] { m_items[which]->setTransform(Transform3D::scale(scale, scale)); });
        };
        if (const auto previous = std::exchange(m_highlighted, index))
            show(*previous, false);
        if (index)
            show(*index, true);
    }

    void setItemHighlighted(int index, bool isHighlighted)
    {
        if (const auto picture = std::dynamic_pointer_cast<ImageView>(m_items[index]))
            picture->setHighlighted(isHighlighted);
    }

    Point m_finger;
    std::vector<ViewPtr> m_items;
    std::optional<int> m_highlighted;
};

std::shared_ptr<HXContextualMenu> HXContextualMenu::addContextualMenuToView(View& view,
    std::weak_ptr<HXContextualMenuDelegate> delegate, std::weak_ptr<HXContextualMenuDataSource> dataSource,
    HXContextualMenuActivateOption)
{
    // Two menus on one view would both answer the same press.
    removeContextualMenuFromView(view);
    const auto menu = view.add<HXContextualMenu>();
    menu->m_delegate = std::move(delegate);
    menu->m_dataSource = std::move(dataSource);
    return menu;
}

void HXContextualMenu::removeContextualMenuFromView(View& view)
{
    // Walks over a copy, because removing a subview changes the view's own list.
    for (const ViewPtr& subview : std::vector(view.subviews())) {
        if (dynamic_cast<HXContextualMenu*>(subview.get()))
            subview->removeFromSuperview();
    }
}

HXContextualMenu::~HXContextualMenu()
{
    // Takes the fan out at once, without the fade that close() would run.
    if (m_fan)
        m_fan->removeFromSuperview();
}

void HXContextualMenu::setup()
{
    View::setup();
    // The menu's own view takes no touches. Its recognizer is attached to the superview instead,
    // in willMoveToSuperview().
    setUserInteractionEnabled(false);
    m_press = make<LongPressGestureRecognizer>();
    m_press->setDelegate(weak(this));
    m_press->addAction(lifetime(), [this] { pressChanged(); });
}

void HXContextualMenu::willMoveToSuperview(View* newSuperview)
{
    dismiss();
    // The recognizer has to leave the former view, or a press there would still open this menu.
    // With a null superview it is just detached.
    if (View* served = m_press->view())
        served->removeGestureRecognizer(m_press);
    if (newSuperview)
        newSuperview->addGestureRecognizer(m_press);
}

// The fan lies in the old window, so it cannot stay open when the menu moves to another or to
// none.
void HXContextualMenu::willMoveToWindow(Window*) { dismiss(); }

bool HXContextualMenu::gestureShouldReceiveTouch(GestureRecognizer&, const Touch& touch)
{
    // Remembered for cancelPressesUnderFinger(), which starts from the view that was touched. The
    // touch is accepted in any case.
    m_touchedView = touch.view;
    return true;
}

void HXContextualMenu::pressChanged()
{
    // The delegate may replace this menu.
    const auto self = strong(this);
    const GestureState state = m_press->state();
    if (state == GestureState::Began)
        return show();
    // show() may have opened nothing, or the menu may have been dismissed during the press. The
    // rest of the press is then ignored.
    if (!m_fan)
        return;
    if (state == GestureState::Cancelled)
        return dismiss();
    // Runs before choose(), so that the point where the finger lifts decides and not the last move
    // before it.
    m_fan->follow(m_press->locationInView(m_fan.get()));
    if (state == GestureState::Ended)
        choose();
}

void HXContextualMenu::show()
{
    const auto dataSource = m_dataSource.lock();
    const auto delegate = m_delegate.lock();
    // The window holds the fan, so without one there is nowhere to show it.
    if (!dataSource || !delegate || !window())
        return;
    // A negative count is taken as none, since it would turn into a huge vector size.
    std::vector<ViewPtr> items(std::max(dataSource->numberOfContextualMenuItems(), 0));
    for (int index = 0; index < std::ssize(items); ++index)
        items[index] = delegate->viewForMenuItemAtIndex(*this, index);
    if (items.empty())
        return;

    cancelPressesUnderFinger();
    // The fan covers the window, so the finger's position in it can be compared with the item
    // centres directly.
    m_fan = window()->add<Fan>(window()->bounds());
    m_fan->open(m_press->locationInView(m_fan.get()), std::move(items), m_itemDistancePadding);
}

// A press that began with the touch would otherwise count as a tap when the finger lifts.
void HXContextualMenu::cancelPressesUnderFinger()
{
    // Goes from the touched view up through its superviews, since a recognizer on any of them may
    // be following the same touch.
    for (ViewPtr view = m_touchedView.lock(); view; view = strong(view->superview())) {
        for (const GestureRecognizerPtr& other : std::vector(view->gestureRecognizers())) {
            if (other != m_press
                && (other->state() == GestureState::Began || other->state() == GestureState::Changed)) {
                // Switching a recognizer off ends its running gesture, and switching it on again
                // leaves it ready for the next touch.
                other->setEnabled(false);
                other->setEnabled(true);
            }
        }
    }
}

void HXContextualMenu::choose()
{
    const std::optional<int> chosen = m_fan->highlightedIndex();
    // m_fan is emptied before the delegate is called. If the delegate replaces the menu, the
    // dismiss() that this causes finds nothing left to close.
    std::exchange(m_fan, nullptr)->close(chosen);
    if (const auto delegate = m_delegate.lock(); delegate && chosen)
        delegate->didSelectItemAtIndex(*this, *chosen);
}

void HXContextualMenu::dismiss()
{
    // Emptying m_fan first makes repeated calls harmless, as when the superview and the window
    // change together.
    if (const auto fan = std::exchange(m_fan, nullptr))
        fan->close(std::nullopt);
}

} // namespace lumora
