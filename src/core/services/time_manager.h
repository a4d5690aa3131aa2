// An estimate of how far the server's clock is from this device's, kept from one run to the next.
#pragma once

#include "platform/reactive/property.h"

#include <QDateTime>

#include <mutex>

namespace lumora {

// One measurement, in seconds.
struct QELTimeInfo {
    // The server's time minus the device's, at the moment the answer arrived.
    double diff = 0;
    // How long the request took, which is the most that `diff` can be too large by.
    double maximumNetworkMiss = 0;
};

// Safe on any thread.
class QELTimeManager final {
public:
    static QELTimeManager& shared();

    // The first call takes up the stored measurement, and from then on asks the "time" endpoint five seconds after
    // the start, after each activation and every 16 hours. Call it once a configuration exists.
    void prepare();

    QDateTime correctedDateUpper() const;
    QDateTime correctedDateLower() const;
    // The same two bounds for any moment of the device's clock.
    QDateTime correctedUpperDateForDate(const QDateTime&) const;
    QDateTime correctedLowerDateForDate(const QDateTime&) const;

    Property<QELTimeInfo> timeInfo;

private:
    void startSynchronizing();

    std::once_flag m_prepared;
    Lifetime m_lifetime;
};

} // namespace lumora
