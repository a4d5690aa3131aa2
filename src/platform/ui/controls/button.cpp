/*
 * Keeps a title, colours, a picture and a background for each control state and shows those of the
 * present state in a label and two image views. The setters for these looks write to the PerState
 * tables in Content and then run controlStateDidChange(), which resolves the looks with their
 * fallbacks, hands them to the subviews and asks for layout. layoutSubviews() then places picture
 * and title side by side, measured from the same present state. Calls to controlStateDidChange()
 * are qualified with Button::, so an override in a subclass runs only when Control reports a
 * change of state.
 */
#include "platform/ui/controls/button.h"

#include "platform/ui/controls/palette.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace lumora {
namespace {

constexpr float kPressedAlpha = 0.45f;

// Values by state, where a missing entry means "look further" and not "empty". has() asks for the
// state's own entry only, while get() follows the fallbacks.
template<typename T>
class PerState {
public:
    void set(ControlState state, T value) { m_values[state] = std::move(value); }
    void unset(ControlState state) { m_values.erase(state); }
    bool has(ControlState state) const { return m_values.contains(state); }

    // Falls back step by step: SelectedHighlighted looks at Selected and then at Normal, and the
    // other states go straight to Normal. With entries for Normal and Selected, a pressed selected
    // button therefore keeps its selected look. Nothing is returned when Normal has no entry
    // either, and the caller picks the default.
    std::optional<T> get(ControlState state) const
    {
        if (const auto found = m_values.find(state); found != m_values.end())
            return found->second;
        if (state == ControlState::Normal)
            return std::nullopt;
        return get(state == ControlState::SelectedHighlighted ? ControlState::Selected : ControlState::Normal);
    }

private:
    std::map<ControlState, T> m_values;
};

// An empty image removes the entry instead of storing it, so the state falls back again and
// alphaFor() no longer counts it as having its own look.
void setOrUnset(PerState<Image>& images, ControlState state, const Image& image)
{
    if (image)
        images.set(state, image);
    else
        images.unset(state);
}

} // namespace

struct Button::Content {
    ButtonType type;
    PerState<AttributedString> titles;
    PerState<Color> titleColors;
    PerState<Color> titleShadowColors;
    PerState<Image> images;
    PerState<Image> backgrounds;
    TextAlignment alignment = TextAlignment::Center;
    Insets contentInsets;
    bool dimsWhenHighlighted = true;

    std::shared_ptr<ImageView> backgroundView = make<ImageView>();
    std::shared_ptr<ImageView> imageView = make<ImageView>();
    std::shared_ptr<Label> titleLabel = make<Label>();

    // A state with its own colour, picture or background is shown in full, since that look already
    // tells it apart. Fallbacks don't count here, nor does a title of its own.
    float alphaFor(ControlState state) const
    {
        if (titleColors.has(state) || images.has(state) || backgrounds.has(state))
            return 1;
        if (state == ControlState::Disabled)
            return palette::kDisabledAlpha;
        // Switching dimsWhenHighlighted off affects pressed states only; a disabled button is
        // still dimmed by the branch above.
        const bool isPressed = state == ControlState::Highlighted || state == ControlState::SelectedHighlighted;
        return isPressed && dimsWhenHighlighted ? kPressedAlpha : 1;
    }

    Size titleSize() const { return titleLabel->sizeThatFits({}); }
};

Button::Button(const Rect& frame, ButtonType type)
    : Control(frame)
    , m_content(new Content{type})
{
}

Button::Button(ButtonType type)
    : Button({}, type)
{
}

Button::~Button() = default;

void Button::setup()
{
    Control::setup();
    m_content->titleLabel->setFont(Font::system(m_content->type == ButtonType::System ? 15 : 18));
    addSubview(m_content->backgroundView);
    addSubview(m_content->imageView);
    addSubview(m_content->titleLabel);
    // Gives the subviews their first look. The qualified call keeps a subclass's override from
    // running before its own setup() has gone on.
    Button::controlStateDidChange();
}

void Button::onTap(Lifetime& owner, Task action) { addAction(ControlEvent::TouchUpInside, owner, std::move(action)); }

QString Button::title(ControlState state) const
{
    return m_content->titles.get(state).value_or(AttributedString()).string();
}

void Button::setTitle(const QString& title, ControlState state) { setAttributedTitle(AttributedString(title), state); }

// Unlike an empty image, an empty title is stored, so it hides the normal title in that state.
void Button::setAttributedTitle(const AttributedString& title, ControlState state)
{
    m_content->titles.set(state, title);
    Button::controlStateDidChange();
}

// The default depends on the type and is worked out at each call, so a system button follows a
// changed tint without storing it.
Color Button::titleColor(ControlState state) const
{
    return m_content->titleColors.get(state).value_or(
        m_content->type == ButtonType::System ? tintColor() : Color::white());
}

void Button::setTitleColor(Color color, ControlState state)
{
    m_content->titleColors.set(state, color);
    Button::controlStateDidChange();
}

void Button::setTitleShadowColor(Color color, ControlState state)
{
    m_content->titleShadowColors.set(state, color);
    Button::controlStateDidChange();
}

Image Button::image(ControlState state) const { return m_content->images.get(state).value_or(Image()); }

void Button::setImage(const Image& image, ControlState state)
{
    setOrUnset(m_content->images, state, image);
    Button::controlStateDidChange();
}

Image Button::backgroundImage(ControlState state) const { return m_content->backgrounds.get(state).value_or(Image()); }

void Button::setBackgroundImage(const Image& image, ControlState state)
{
    setOrUnset(m_content->backgrounds, state, image);
    Button::controlStateDidChange();
}

const std::shared_ptr<Label>& Button::titleLabel() const { return m_content->titleLabel; }
const std::shared_ptr<ImageView>& Button::imageView() const { return m_content->imageView; }

// Moves the pair without changing its content, so a new layout is enough.
void Button::setContentHorizontalAlignment(TextAlignment alignment)
{
    m_content->alignment = alignment;
    setNeedsLayout();
}

Insets Button::contentEdgeInsets() const { return m_content->contentInsets; }

void Button::setContentEdgeInsets(Insets insets)
{
    m_content->contentInsets = insets;
    setNeedsLayout();
}

void Button::setAdjustsImageWhenHighlighted(bool dims) { m_content->dimsWhenHighlighted = dims; }

// Ignores the space on offer and answers the natural size in the present state. A 20 x 20 picture,
// a 60 x 18 title and insets of 8 left and right need 96 x 20; a background of 120 x 30 raises
// that to 120 x 30.
Size Button::sizeThatFits(Size) const
{
    const Size title = m_content->titleSize();
    const Size picture = image(controlState()).size();
    const Size background = backgroundImage(controlState()).size();
    const Insets& insets = m_content->contentInsets;
    return {std::max(picture.width + title.width + insets.left + insets.right, background.width),
        std::max(std::max(picture.height, title.height) + insets.top + insets.bottom, background.height)};
}

// The picture and the title are placed as a pair within the content area.
void Button::layoutSubviews()
{
    const Content& content = *m_content;
    const Rect area = bounds().insetBy(content.contentInsets);

    Size picture = image(controlState()).size();
    // Shrinks the picture to fit but never enlarges it: 50 x 80 in an area of 100 x 40 is scaled
    // by 0.5 to 25 x 40. The checks for emptiness prevent a division by zero.
    if (!picture.isEmpty() && !area.size().isEmpty())
        picture = picture * std::min({1.f, area.width / picture.width, area.height / picture.height});
    // The picture takes its width first and the title gets the rest, at least 0.
    const float titleRoom = std::max(area.width - picture.width, 0.f);
    Size title = content.titleLabel->sizeThatFits({titleRoom, area.height});
    title.width = std::min(title.width, titleRoom);

    const auto place = [&](View& view, const Rect& within, float offset, Size size) {
        // The spare width is that of the pair, so both parts shift equally. With 100 of room, a
        // picture of 25 and a title of 60, it is 15; a factor of 0.5 starts the picture at 7.5,
        // rounded to 8, and the title at 32.5, rounded to 33.
        const float spare = within.width - picture.width - title.width;
        const Point origin{within.x + spare * flushFactor(content.alignment) + offset, within.midY() - size.height / 2};
        // Not by frame, since owners turn and scale the picture.
        view.setBounds(Rect::ofSize(size));
        view.setCenter(Rect::at({std::round(origin.x), std::round(origin.y)}, size).center());
    };
    // The background fills the whole bounds, outside the content insets too.
    content.backgroundView->setFrame(bounds());
    place(*content.imageView, area, 0, picture);
    place(*content.titleLabel, area, picture.width, title);
}

void Button::tintColorDidChange() { Button::controlStateDidChange(); }

// Also run when nothing but a stored look or the tint has changed, so it sets everything anew and
// compares nothing.
void Button::controlStateDidChange()
{
    const Content& content = *m_content;
    const ControlState current = controlState();
    const Image picture = image(current);
    content.titleLabel->setAttributedText(content.titles.get(current).value_or(AttributedString()));
    content.titleLabel->setTextColor(titleColor(current));
    content.titleLabel->setShadowColor(content.titleShadowColors.get(current).value_or(Color::clear()));
    // As a template the picture is drawn in the tint colour by ImageView.
    content.imageView->setImage(content.type == ButtonType::System && picture ? picture.asTemplate() : picture);
    content.backgroundView->setImage(backgroundImage(current));

    const float alpha = content.alphaFor(current);
    content.titleLabel->setAlpha(alpha);
    content.imageView->setAlpha(alpha);
    // The background fades half as much as the content: a pressed alpha of 0.45 gives it 0.725.
    content.backgroundView->setAlpha((1 + alpha) / 2);
    // Another state may have a picture or title of another size.
    setNeedsLayout();
}

} // namespace lumora
