/*
 * Turns the status of an offline item into the state that a cover shows, and that state into a
 * text and a colour. The network comes in only at the first step, so text and colour depend on
 * nothing but the state they are given.
 */
#include "screens/archive/download_state.h"

#include "core/foundation/localization.h"
#include "core/webservices/url_session_manager.h"

namespace lumora {

using State = QELIssueGroupViewDownloadState;

namespace {

constexpr Color kStoppedColor = Color::hex(0xd0071b);
constexpr Color kPausedColor = Color::hex(0xf5a623);
constexpr Color kInProgressColor = Color::hex(0x3498ff);

State unlessPaused(State state)
{
    // Reads the flag as it is now; a state mapped earlier doesn't follow when the network stops or
    // resumes downloads.
    return QELURLSessionManager::instance().isStoppedDueToNetworkConditions.get() ? State::Paused : state;
}

QString statusText(State state)
{
    switch (state) {
    case State::Downloading:
        return QELLocalizedString("Downloading...");
    case State::Failed:
        return QELLocalizedString("Download failed. Try again.");
    case State::AvailableOffline:
        return QELLocalizedString("Available offline.");
    case State::Paused:
        return QELLocalizedString("No network, download paused.");
    case State::None:
    case State::Waiting:
        break;
    }
    return {};
}

} // namespace

State mapToDownloadState(OfflineStatus status)
{
    switch (status) {
    // An item with no status yet counts as waiting, just like a queued one. Finished and failed
    // downloads are not turned into paused ones.
    case OfflineStatus::None:
    case OfflineStatus::Queued:
        return unlessPaused(State::Waiting);
    case OfflineStatus::Downloading:
        return unlessPaused(State::Downloading);
    case OfflineStatus::Downloaded:
        return State::AvailableOffline;
    case OfflineStatus::Failed:
        return State::Failed;
    default:
        return State::None;
    }
}

QString infoTextForDownloadState(int numberOfArticles, State state)
{
    // In English, 12 articles give "12 articles. Downloading..." while downloading, and just "12
    // articles" while waiting, which has no text.
    const QString count
        = QString::number(numberOfArticles) + ' ' + QELLocalizedString(numberOfArticles > 1 ? "articles" : "article");
    const QString status = statusText(state);
    return status.isEmpty() ? count : count + ". " + status;
}

Color progressColorForDownloadState(State state)
{
    return state == State::Failed ? kStoppedColor : state == State::Paused ? kPausedColor : kInProgressColor;
}

} // namespace lumora
