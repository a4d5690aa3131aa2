// Thins out the temporary issue store by age of last access. Offline issues are never touched.
// It works on the caller's thread and reports nothing; measure the folder to learn the effect.
#pragma once

#include <QDateTime>

namespace lumora {

struct QELPublication;

struct QELCachePurgeService {
    // One pass over every publication. Each pass reaches half as far back as the one before.
    static void purgeOldDataFromCache(int iteration);
    // Removes the asset routes of issues that neither store holds.
    static void cleanUpAssets();

    // What was last accessed before this date goes. The publication may be null.
    static QDateTime nextDateLimit(const QELPublication*, int iteration);
    // Whether this pass reaches back less than a second for every cached publication, so that no later one frees more.
    static bool hasReachedThePresent(int iteration);
};

} // namespace lumora
