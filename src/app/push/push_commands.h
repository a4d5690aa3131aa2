// The silent commands with which the publisher keeps the device's content in step: "add-issue:daily|daily-17".
#pragma once

#include <QJsonObject>

#include <functional>

namespace lumora {

enum class FetchResult { NewData = 0, NoData = 1, Failed = 2 };
using FetchCompletion = std::function<void(FetchResult)>;

QString nameOf(FetchResult);

// Carries out the action's "command", and calls `completion` once, on the main thread. A command that is unknown, or
// whose ids could not name a folder, does nothing. Call it once a configuration exists.
void handlePushAction(const QJsonObject& action, const FetchCompletion& completion);

} // namespace lumora
