/*
 * Questions the page by scripts whose answers come later through callbacks, and lets the event
 * loop or the driver's time run until they do. tap() builds on the other methods: it waits until
 * the element has a width and the page draws, then taps the element's center through the UI
 * driver.
 */
#include "support/web/page_driver.h"

#include "platform/base/assert.h"

#include <QDeadlineTimer>
#include <QJsonArray>

namespace lumora {

namespace {

constexpr int kMillisecondsBetweenLooks = 20;

QString element(const QString& selector) { return "document.querySelector(`" + selector + "`)"; }

} // namespace

QJsonValue PageDriver::evaluate(const QString& script) const
{
    const auto result = std::make_shared<std::optional<QJsonValue>>();
    m_webView.evaluate(script, [result](const QJsonValue& value) { *result = value; });
    LUMORA_ASSERT(waitUntil([&] { return result->has_value(); }), "The page did not answer %@", script);
    return **result;
}

// The answer of a page that is on its way out is lost, so each look asks anew.
bool PageDriver::waitFor(const QString& expression) const
{
    // Shared with the callbacks, since an answer may arrive after the wait has ended.
    const auto holds = std::make_shared<bool>(false);
    const QString script = "try { Boolean(" + expression + ") } catch { false }";
    // A timer made like this has already expired, so the first look happens at once.
    QDeadlineTimer nextLook;
    return m_ui.waitFor([&] {
        if (!*holds && nextLook.hasExpired()) {
            nextLook.setRemainingTime(kMillisecondsBetweenLooks);
            // Several looks can be under way together; a late false must not undo a true.
            m_webView.evaluate(script, [holds](const QJsonValue& value) { *holds = *holds || value.toBool(); });
        }
        return *holds;
    });
}

QString PageDriver::textOf(const QString& selector) const
{
    return evaluate(element(selector) + "?.textContent").toString();
}

Point PageDriver::centerOf(const QString& selector) const
{
    // The braces keep the constant local, so the script can run again in the same page. The
    // block's value is its last expression, the array.
    const QJsonValue center = evaluate("{ const box = " + element(selector)
        + ".getBoundingClientRect(); [box.x + box.width / 2, box.y + box.height / 2] }");
    LUMORA_ASSERT(center.isArray(), "The page has no %@", selector);
    return m_webView.convertPointTo({float(center[0].toDouble()), float(center[1].toDouble())}, nullptr);
}

// The engine drops input until it has drawn the page.
void PageDriver::tap(const QString& selector) const
{
    LUMORA_ASSERT(waitFor(element(selector) + ".offsetWidth"), "The page shows no %@", selector);
    // The first callback runs before a frame is drawn, the second only in the frame after it.
    evaluate("window.isDrawn = false; requestAnimationFrame(() => requestAnimationFrame(() => isDrawn = true))");
    LUMORA_ASSERT(waitFor("isDrawn"), "The page is not being drawn");
    m_ui.tap(centerOf(selector));
}

} // namespace lumora
