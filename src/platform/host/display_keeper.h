// Asks the desktop not to blank the display. Where nothing answers, nothing happens.
#pragma once

#include <QObject>

#include <optional>

namespace lumora {

class DisplayKeeper final : private QObject {
public:
    void setKeepsAwake(bool);

private:
    void reconcile();

    bool m_isWanted = false;
    bool m_isAsking = false;
    // What the desktop gave for the request that stands.
    std::optional<uint> m_cookie;
};

} // namespace lumora
