// Scores a text box from 0 (perfect) to 1 (worst), and so decides what the best fit of a text is.
#pragma once

#include <functional>
#include <memory>

namespace lumora {

class QELTextBox;
class QELTextPenaltySystem;

using PenaltySystemPtr = std::shared_ptr<const QELTextPenaltySystem>;

class QELTextPenaltySystem final {
public:
    using Rule = std::function<float(const QELTextBox&)>;

    explicit QELTextPenaltySystem(Rule);

    // As much of the text as possible, at any scale.
    static const PenaltySystemPtr& bestFit();
    // All of the text, as large as possible.
    static const PenaltySystemPtr& leastTruncation();
    // All of the text, without hyphens if that can be done, as large as possible.
    static const PenaltySystemPtr& leastTruncationAndHyphenation();

    // Throws when the rule gives anything but a number from 0 to 1.
    float penaltyWithTextBox(const QELTextBox&) const;

private:
    Rule m_rule;
};

} // namespace lumora
