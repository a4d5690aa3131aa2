/*
 * Turns key events into changes to one snapshot of text, anchor and cursor, with older and newer
 * snapshots on two stacks. Typing, pasting and deleting all end in replace(), which saves the
 * state before the edit, empties the redo stack and calls didEdit. Undo and redo swap snapshots in
 * travel(), which calls it too. setText() starts afresh without that call. Positions count UTF-16
 * units, while the cursor keys step by whole graphemes or words.
 */
#include "platform/ui/controls/line_editor.h"

#include "platform/graphics/attributed_string.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace lumora {
namespace {

// What is pasted often ends in a line break, which is no part of a name or a password.
QString asOneLine(QString text)
{
    while (!text.isEmpty() && isNewline(text.back()))
        text.chop(1);
    // Has to come before the loop, which would turn a two-character line break into two spaces.
    text.replace("\r\n", " ");
    for (QChar& c : text) {
        if (isNewline(c) || c.category() == QChar::Other_Control)
            c = u' ';
    }
    return text;
}

} // namespace

void LineEditor::setText(const QString& text)
{
    m_now = {text, int(text.size()), int(text.size())};
    m_past.clear();
    m_future.clear();
    m_isTyping = false;
}

// The anchor is where the selection began and the cursor is the end that moves, so the anchor may
// lie after the cursor.
Range LineEditor::selection() const { return rangeBetween(m_now.anchor, m_now.cursor); }

void LineEditor::select(int anchor, int cursor)
{
    m_now.anchor = std::clamp(anchor, 0, int(text().size()));
    m_now.cursor = std::clamp(cursor, 0, int(text().size()));
    // Moving the cursor ends a run of typing, so the next letter gets an undo step of its own.
    m_isTyping = false;
}

void LineEditor::selectWordAt(int index)
{
    // Starting one place back makes the end of a word count as part of it. In "one two", index 3
    // gives 0 to 3, and index 4 gives 4 to 7. A secret is selected whole.
    const int end = nextWord(std::max(index - 1, 0));
    select(previousWord(end), end);
}

int LineEditor::nextCharacter(int index) const
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text());
    finder.setPosition(index);
    // An emoji of two units, or a letter with a combining accent, is passed in one step and never
    // split. At the end of the text the finder would answer -1, so the index is returned
    // unchanged.
    return index < text().size() ? int(finder.toNextBoundary()) : index;
}

int LineEditor::previousCharacter(int index) const
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text());
    finder.setPosition(index);
    return index > 0 ? int(finder.toPreviousBoundary()) : 0;
}

int LineEditor::previousWord(int index) const
{
    // Skips what lies between words, and then the word itself: in "one two " it goes from 8 to 7
    // and on to 4. For a secret this first loop runs all the way to 0, so the jump does not show
    // where its words begin.
    while (index > 0 && (isSecret || !text()[index - 1].isLetterOrNumber()))
        --index;
    while (index > 0 && text()[index - 1].isLetterOrNumber())
        --index;
    return index;
}

int LineEditor::nextWord(int index) const
{
    while (index < text().size() && (isSecret || !text()[index].isLetterOrNumber()))
        ++index;
    while (index < text().size() && text()[index].isLetterOrNumber())
        ++index;
    return index;
}

void LineEditor::insert(const QString& inserted) { replace(selection(), asOneLine(inserted)); }

void LineEditor::replace(Range range, const QString& replacement)
{
    // Backspace at the very start arrives here with nothing to remove. It must not add an undo
    // step or empty the redo stack.
    if (range.length == 0 && replacement.isEmpty())
        return;
    // A range that does not lie within the text stands for its end.
    range = intersection(range, {0, int(text().size())}).length == range.length && range.location <= text().size()
        ? range
        : Range{int(text().size()), 0};

    // Only a single unit that is no space, put in without a selection, counts as typing. "ab cd"
    // typed letter by letter thus takes three undos, which leave "ab ", "ab" and nothing.
    const bool isTyping = range.length == 0 && replacement.size() == 1 && replacement != " ";
    if (!(isTyping && m_isTyping))
        m_past.push_back(m_now);
    m_future.clear();
    m_now.text.replace(range.location, range.length, replacement);
    m_now.anchor = m_now.cursor = range.location + int(replacement.size());
    m_isTyping = isTyping;
    // Called last, when text, cursor and history agree, so the listener may read them.
    if (didEdit)
        didEdit();
}

void LineEditor::deleteTowards(int index)
{
    // A selection is removed as it is, and then `index` plays no part.
    replace(selection().length > 0 ? selection() : rangeBetween(cursor(), index), {});
}

void LineEditor::travel(std::vector<Snapshot>& from, std::vector<Snapshot>& to)
{
    if (from.empty())
        return;
    // The present state goes to the other stack and the newest one of this stack takes its place.
    // It has to be copied out before pop_back() destroys it.
    to.push_back(std::exchange(m_now, from.back()));
    from.pop_back();
    m_isTyping = false;
    if (didEdit)
        didEdit();
}

bool LineEditor::press(const QKeyEvent& event)
{
    if (pressClipboardKey(event) || pressMovingKey(event))
        return true;

    const bool hasControl = event.modifiers().testFlag(Qt::ControlModifier);
    if (event.key() == Qt::Key_Backspace)
        deleteTowards(hasControl ? previousWord(cursor()) : previousCharacter(cursor()));
    else if (event.key() == Qt::Key_Delete)
        deleteTowards(hasControl ? nextWord(cursor()) : nextCharacter(cursor()));
    else if (hasControl && event.key() == Qt::Key_A)
        select(0, int(text().size()));
    else if (event.matches(QKeySequence::Undo))
        travel(m_past, m_future);
    else if (event.matches(QKeySequence::Redo))
        travel(m_future, m_past);
    else if (!hasControl && !event.text().isEmpty() && event.text().front().category() != QChar::Other_Control)
        insert(event.text());
    else
        return false;
    return true;
}

bool LineEditor::pressClipboardKey(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Paste)) {
        insert(QGuiApplication::clipboard()->text());
        return true;
    }
    const bool cuts = event.matches(QKeySequence::Cut);
    if (!cuts && !event.matches(QKeySequence::Copy))
        return false;
    // With nothing selected, or with a secret, the key still counts as handled, but text and
    // clipboard stay as they were.
    if (const Range range = selection(); range.length > 0 && !isSecret) {
        QGuiApplication::clipboard()->setText(text().mid(range.location, range.length));
        if (cuts)
            replace(range, {});
    }
    return true;
}

bool LineEditor::pressMovingKey(const QKeyEvent& event)
{
    const bool byWord = event.modifiers().testFlag(Qt::ControlModifier);
    const bool extends = event.modifiers().testFlag(Qt::ShiftModifier);
    // A plain arrow leaves a selection at its edge instead of taking a step: with 2 to 5 selected,
    // Left goes to 2 and Right to 5.
    const bool collapses = !extends && !byWord && selection().length > 0;
    int target = 0;
    switch (event.key()) {
    case Qt::Key_Left:
        target = collapses ? selection().location : byWord ? previousWord(cursor()) : previousCharacter(cursor());
        break;
    case Qt::Key_Right:
        target = collapses ? selection().end() : byWord ? nextWord(cursor()) : nextCharacter(cursor());
        break;
    case Qt::Key_Home:
        break;
    case Qt::Key_End:
        target = int(text().size());
        break;
    default:
        return false;
    }
    // With Shift the anchor stays and only the cursor moves. Otherwise both land on the target,
    // which leaves nothing selected. Home keeps the target's first value, 0.
    select(extends ? m_now.anchor : target, target);
    return true;
}

} // namespace lumora
