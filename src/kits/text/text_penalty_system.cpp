/*
 * Rates how well a text box shows its text by passing it to a rule, a plain function of the box.
 * The three presets wrap the rules at the top in shared systems that are built on first use.
 * Whatever the rule, its result goes through the range check in penaltyWithTextBox.
 */
#include "kits/text/text_penalty_system.h"

#include "kits/text/text_box.h"
#include "platform/base/assert.h"

#include <algorithm>

namespace lumora {

namespace {

float bestFitRule(const QELTextBox& box) { return float(1.0 - box.amountOfTextNotTruncated()); }

// A cut text scores from 0.7 to 1 and a whole one at most 0.7, for scales from 0 to 1. So 90% of
// the text gives 0.73, while all of it at half scale gives 0.35.
float leastTruncationRule(const QELTextBox& box)
{
    return float(box.truncates() ? 1 - 0.3 * box.amountOfTextNotTruncated() : (1.0 - box.scaleFactor()) * 0.7);
}

// Truncation is tested first, so hyphens matter only once the whole text is shown. With 80% of the
// text shown the result is 0.92; whole and without counted hyphens at half scale it is 0.4.
float leastTruncationAndHyphenationRule(const QELTextBox& box)
{
    if (box.truncates())
        return float(1 - 0.1 * box.amountOfTextNotTruncated());
    // A break at a hyphen that the writer put there is no blemish.
    const auto hyphenated = std::ranges::count_if(box.lines(), [](const QELTextLine& line) {
        return line.hyphenates() && line.hyphenation() != QELTextLine::Hyphenation::AfterHyphen;
    });
    if (hyphenated > 0)
        return float(0.9 - 0.1 * (float(hyphenated + 1) / float(box.lines().size())));
    return float((1.0 - box.scaleFactor()) * 0.8);
}

// Never destroyed: a worker may still be fitting text while the process ends.
template<float (*rule)(const QELTextBox&)>
const PenaltySystemPtr& preset()
{
    // Each rule has its own static, built once even when several threads ask together.
    static const auto* system = new PenaltySystemPtr(std::make_shared<QELTextPenaltySystem>(rule));
    return *system;
}

} // namespace

QELTextPenaltySystem::QELTextPenaltySystem(Rule rule)
    : m_rule(std::move(rule))
{
    // Refuses an empty function here rather than at the first scoring.
    LUMORA_ASSERT_PARAMETER(m_rule);
}

const PenaltySystemPtr& QELTextPenaltySystem::bestFit() { return preset<bestFitRule>(); }

const PenaltySystemPtr& QELTextPenaltySystem::leastTruncation() { return preset<leastTruncationRule>(); }

const PenaltySystemPtr& QELTextPenaltySystem::leastTruncationAndHyphenation()
{
    return preset<leastTruncationAndHyphenationRule>();
}

float QELTextPenaltySystem::penaltyWithTextBox(const QELTextBox& box) const
{
    const float penalty = m_rule(box);
    // Written as a negation so that NaN, which fails both comparisons, is caught too.
    if (!(penalty >= 0 && penalty <= 1))
        raiseInconsistency(
            formatText("Punishment value can not be higher than 1.0 or lower than 0.0. Was %f", penalty));
    return penalty;
}

} // namespace lumora
