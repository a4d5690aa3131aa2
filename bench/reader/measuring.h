// What the app and its reference share, so that both are asked and measured in the same way.
#pragma once

#include "platform/base/clock.h"
#include "platform/base/frame_clock.h"
#include "support/waiting.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWindow>
#include <QSocketNotifier>

#include <cmath>
#include <iostream>

namespace lumora {

// The reader waits this long between a renderer's answer and showing the page. So does the reference, and neither
// counts it.
inline constexpr double kFixedDisplayDelay = 0.1;

using Requests = std::map<QString, std::function<QJsonValue(const QJsonObject&)>>;

// Answers each line of the standard input with one line, and nothing polls in between. Returns when the input ends.
inline void serve(const Requests& requests)
{
    QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        input.setEnabled(false);
        std::string line;
        if (!std::getline(std::cin, line))
            return QCoreApplication::exit();
        const QJsonObject request = QJsonDocument::fromJson(line.c_str()).object();
        const QJsonObject answer{{"result", requests.at(request["do"].toString())(request)}};
        std::cout << QJsonDocument(answer).toJson(QJsonDocument::Compact).constData() << std::endl;
        input.setEnabled(true);
    });
    QCoreApplication::exec();
}

// Ends the program if the condition does not come to hold, which fails the benchmark. A first launch on a busy
// machine can take many seconds.
inline constexpr double kLongestWait = 60;

template<typename Condition>
void await(const char* what, Condition condition)
{
    if (waitUntil(condition, kLongestWait))
        return;
    std::cerr << "Waited in vain for " << what << std::endl;
    std::_Exit(EXIT_FAILURE);
}

// From `open` until the first frame after `isShown` holds.
inline double secondsToShow(
    QQuickWindow& window, const std::function<void()>& open, const std::function<bool()>& isShown)
{
    const double start = Clock::now();
    open();
    await("the article", isShown);

    std::optional<double> end;
    const QObject listener;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &listener, [&] { end = end.value_or(Clock::now()); });
    window.update();
    await("a frame", [&] { return end.has_value(); });
    return *end - start - kFixedDisplayDelay;
}

// Goes once from a tenth of a page turn to eight tenths and back. Only frames that show a movement count.
inline double framesPerSecondOfTurn(QQuickWindow& window, const std::function<void(float progress)>& moveTo)
{
    constexpr double kSeconds = 0.8;
    int frames = 0;
    bool hasMoved = false;
    QEventLoop loop;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] { frames += std::exchange(hasMoved, false); });

    const double start = Clock::now();
    Lifetime running;
    running.add(onEveryFrame([&](double time) {
        if (time - start >= kSeconds)
            return loop.quit();
        moveTo(float(0.8 - 0.7 * std::abs(1 - 2 * (time - start) / kSeconds)));
        hasMoved = true;
    }));
    loop.exec();
    return frames / (Clock::now() - start);
}

} // namespace lumora
