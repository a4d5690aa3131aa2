// The text of a field with its selection and its history, and what the editing keys do to them.
#pragma once

#include "platform/base/geometry.h"

#include <QString>

#include <functional>
#include <vector>

class QKeyEvent;

namespace lumora {

class LineEditor final {
public:
    // Told after each edit.
    std::function<void()> didEdit;
    // A secret is one word, and stays off the clipboard.
    bool isSecret = false;

    const QString& text() const { return m_now.text; }
    // Forgets the history.
    void setText(const QString&);

    int cursor() const { return m_now.cursor; }
    Range selection() const;
    void select(int anchor, int cursor);
    void extendSelectionTo(int cursor) { select(m_now.anchor, cursor); }
    void selectWordAt(int index);
    // The nearest place after `index` where the cursor may stand.
    int nextCharacter(int index) const;

    void insert(const QString&);
    // Answers whether the key meant anything.
    bool press(const QKeyEvent&);

private:
    struct Snapshot {
        QString text;
        int anchor = 0;
        int cursor = 0;
    };

    int previousCharacter(int index) const;
    int previousWord(int index) const;
    int nextWord(int index) const;
    bool pressMovingKey(const QKeyEvent&);
    bool pressClipboardKey(const QKeyEvent&);
    void replace(Range, const QString&);
    void deleteTowards(int index);
    void travel(std::vector<Snapshot>& from, std::vector<Snapshot>& to);

    Snapshot m_now;
    std::vector<Snapshot> m_past;
    std::vector<Snapshot> m_future;
    // Letters typed in a row are undone together.
    bool m_isTyping = false;
};

} // namespace lumora
