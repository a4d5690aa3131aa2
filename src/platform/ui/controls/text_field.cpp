#include "platform/ui/controls/text_field.h"

#include "platform/base/timer.h"
#include "platform/graphics/typesetter.h"
#include "platform/ui/controls/line_editor.h"
#include "platform/ui/controls/palette.h"
#include "platform/ui/gestures/pan_gesture_recognizer.h"
#include "platform/ui/window.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lumora {
namespace {

constexpr float kCaretWidth = 2;
constexpr double kBlinkSeconds = 0.55;
constexpr float kBorderPadding = 10;
constexpr char16_t kSecretDot = 0x2022;

void collectFields(View& view, std::vector<TextField*>& fields)
{
    if (view.isHidden() || view.alpha() <= 0 || !view.isUserInteractionEnabled())
        return;
    if (auto* field = dynamic_cast<TextField*>(&view); field && field->isEnabled())
        fields.push_back(field);
    for (const ViewPtr& subview : view.subviews())
        collectFields(*subview, fields);
}

bool offerToAncestors(const View& view, const QKeyEvent& event)
{
    for (View* ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
        if (ancestor->keyEvent(event))
            return true;
    }
    return false;
}

} // namespace

struct TextField::Editor {
    TextField& field;
    LineEditor line;
    QString placeholder;
    Color placeholderColor = palette::kPlaceholder;
    Font font = Font::system(17);
    Color color = palette::kText;
    TextAlignment alignment = TextAlignment::Left;
    TextFieldBorder border = TextFieldBorder::None;
    std::optional<Insets> insets;

    // How far a text that is too long has been moved left to keep the cursor in sight.
    float scroll = 0;
    bool wasEditing = false;
    ViewPtr caret = make<View>();
    Timer blink;

    Rect textArea() const
    {
        const float padding = border == TextFieldBorder::None ? 0 : kBorderPadding;
        return field.bounds().insetBy(insets.value_or(Insets{.left = padding, .right = padding}));
    }

    TypesetLine typeset(const QString& text, Color textColor) const
    {
        return Typesetter(AttributedString(text, {.font = font, .color = textColor})).createLine({0, int(text.size())});
    }

    TypesetLine shownLine() const
    {
        return typeset(line.isSecret ? QString(line.text().size(), QChar(kSecretDot)) : line.text(), color);
    }

    float startOf(const TypesetLine& shown) const
    {
        const float spare = textArea().width - kCaretWidth - shown.width();
        return textArea().x + (spare >= 0 ? std::round(spare * flushFactor(alignment)) : -scroll);
    }

    float lineTop() const { return std::round(textArea().midY() - font.lineHeight() / 2); }

    int indexAt(const Touch& touch) const
    {
        const TypesetLine shown = shownLine();
        const float x = touch.locationInView(&field).x - startOf(shown);
        int index = 0;
        for (int next = 0; (next = line.nextCharacter(index)) > index; index = next) {
            if (x < (shown.offsetForIndex(index) + shown.offsetForIndex(next)) / 2)
                break;
        }
        return index;
    }

    void refresh()
    {
        field.setNeedsDisplay();
        field.setNeedsLayout();
        field.layer()->setBorderColor(field.isEditing() ? field.tintColor() : palette::kHairline);

        // The caret is a view of its own, so that blinking draws no text.
        const bool showsCaret = field.isEditing() && line.selection().length == 0;
        caret->setHidden(!showsCaret);
        caret->setBackgroundColor(field.tintColor());
        blink.stop();
        if (showsCaret)
            blink.startRepeating(kBlinkSeconds, [this] { caret->setHidden(!caret->isHidden()); });
    }

    // Beyond the last field, a dialog around it may have more stops before the round starts again.
    void moveToNeighbour(const QKeyEvent& event)
    {
        const bool isBackwards = event.key() == Qt::Key_Backtab || event.modifiers().testFlag(Qt::ShiftModifier);
        std::vector<TextField*> fields;
        if (field.window())
            collectFields(*field.window(), fields);
        if (isBackwards)
            std::reverse(fields.begin(), fields.end());
        const auto own = std::find(fields.begin(), fields.end(), &field);
        const bool isLast = own == fields.end() || own + 1 == fields.end();
        if ((isLast && offerToAncestors(field, event)) || fields.empty())
            return;
        TextField* next = isLast ? fields.front() : own[1];
        next->becomeFirstResponder();
        next->selectAll();
    }
};

TextField::TextField(const Rect& frame)
    : Control(frame)
    , m_editor(new Editor{*this})
{
}

TextField::~TextField() = default;

void TextField::setup()
{
    Control::setup();
    setOpaque(false);
    m_editor->caret->setUserInteractionEnabled(false);
    addSubview(m_editor->caret);
    m_editor->line.didEdit = [this] {
        m_editor->refresh();
        sendActions(ControlEvent::EditingChanged);
    };
    m_editor->refresh();
}

QString TextField::text() const { return m_editor->line.text(); }

void TextField::setText(const QString& newText)
{
    if (newText == text())
        return;
    m_editor->line.setText(newText);
    m_editor->refresh();
}

QString TextField::placeholder() const { return m_editor->placeholder; }

void TextField::setPlaceholder(const QString& placeholder)
{
    m_editor->placeholder = placeholder;
    m_editor->refresh();
}

void TextField::setPlaceholderColor(Color color)
{
    m_editor->placeholderColor = color;
    m_editor->refresh();
}

Font TextField::font() const { return m_editor->font; }

void TextField::setFont(const Font& font)
{
    m_editor->font = font;
    m_editor->refresh();
}

void TextField::setTextColor(Color color)
{
    m_editor->color = color;
    m_editor->refresh();
}

void TextField::setTextAlignment(TextAlignment alignment)
{
    m_editor->alignment = alignment;
    m_editor->refresh();
}

void TextField::setBorderStyle(TextFieldBorder border)
{
    const bool isRounded = border == TextFieldBorder::Rounded;
    m_editor->border = border;
    layer()->setBorderWidth(isRounded ? 1 : 0);
    layer()->setCornerRadius(isRounded ? 6 : 0);
    setBackgroundColor(isRounded ? palette::kPanel : Color::clear());
    m_editor->refresh();
}

void TextField::setTextInsets(Insets insets)
{
    m_editor->insets = insets;
    m_editor->refresh();
}

bool TextField::isSecureTextEntry() const { return m_editor->line.isSecret; }

void TextField::setSecureTextEntry(bool secure)
{
    m_editor->line.isSecret = secure;
    m_editor->refresh();
}

Range TextField::selectedRange() const { return m_editor->line.selection(); }

void TextField::selectAll()
{
    m_editor->line.select(0, int(text().size()));
    m_editor->refresh();
}

Size TextField::sizeThatFits(Size available) const { return {available.width, std::ceil(font().lineHeight()) + 14}; }

void TextField::layoutSubviews()
{
    Editor& editor = *m_editor;
    const TypesetLine shown = editor.shownLine();
    const float room = std::max(editor.textArea().width - kCaretWidth, 0.f);
    const float cursor = shown.offsetForIndex(editor.line.cursor());
    const float scroll
        = isEditing() ? std::min(std::clamp(editor.scroll, cursor - room, cursor), shown.width() - room) : 0;
    if (std::exchange(editor.scroll, std::max(scroll, 0.f)) != editor.scroll)
        setNeedsDisplay();
    editor.caret->setFrame({std::round(editor.startOf(shown) + cursor - kCaretWidth / 2), editor.lineTop(), kCaretWidth,
        std::ceil(font().lineHeight())});
}

void TextField::draw(QPainter& painter)
{
    const Editor& editor = *m_editor;
    const TypesetLine shown
        = text().isEmpty() ? editor.typeset(editor.placeholder, editor.placeholderColor) : editor.shownLine();
    const float start = editor.startOf(shown);
    const Rect area = editor.textArea();
    painter.setClipRect(Rect{area.x, 0, area.width, bounds().height}.toQt());
    painter.setOpacity(isEnabled() ? 1 : palette::kDisabledAlpha);

    if (const Range range = selectedRange(); isEditing() && range.length > 0) {
        const float from = shown.offsetForIndex(range.location);
        const Rect selected{
            start + from, editor.lineTop(), shown.offsetForIndex(range.end()) - from, font().lineHeight()};
        painter.fillRect(selected.toQt(), tintColor().withAlpha(0.25f).toQt());
    }
    shown.draw(painter, {start, editor.lineTop() + std::round(font().ascent())});
}

bool TextField::keyEvent(const QKeyEvent& event)
{
    if (event.type() != QEvent::KeyPress)
        return false;
    const auto keptAlive = strong(this);
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        m_editor->moveToNeighbour(event);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        sendActions(ControlEvent::EditingDidEndOnExit);
        return true;
    case Qt::Key_Escape:
        if (!offerToAncestors(*this, event))
            resignFirstResponder();
        return true;
    default:
        const bool isTaken = m_editor->line.press(event);
        m_editor->refresh();
        return isTaken;
    }
}

void TextField::firstResponderDidChange()
{
    const bool editing = isEditing();
    if (std::exchange(m_editor->wasEditing, editing) == editing)
        return;
    m_editor->refresh();
    sendActions(editing ? ControlEvent::EditingDidBegin : ControlEvent::EditingDidEnd);
}

// A sideways drag selects text; anything more upright scrolls the form.
bool TextField::gestureRecognizerShouldBegin(GestureRecognizer& recognizer)
{
    if (const auto* pan = dynamic_cast<PanGestureRecognizer*>(&recognizer); pan && isEnabled() && !text().isEmpty()) {
        const Point translation = pan->translationInView(this);
        return std::abs(translation.y) > std::abs(translation.x);
    }
    return Control::gestureRecognizerShouldBegin(recognizer);
}

void TextField::controlStateDidChange()
{
    if (!isEnabled())
        resignFirstResponder();
    setNeedsDisplay();
}

bool TextField::beginTracking(const Touch& touch)
{
    const int index = m_editor->indexAt(touch);
    becomeFirstResponder();
    if (touch.tapCount >= 3)
        selectAll();
    else if (touch.tapCount == 2)
        m_editor->line.selectWordAt(index);
    else
        m_editor->line.select(index, index);
    m_editor->refresh();
    return true;
}

bool TextField::continueTracking(const Touch& touch)
{
    if (touch.tapCount < 2) {
        m_editor->line.extendSelectionTo(m_editor->indexAt(touch));
        m_editor->refresh();
    }
    return true;
}

} // namespace lumora
