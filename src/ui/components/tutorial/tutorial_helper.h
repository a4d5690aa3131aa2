// Which one-line hints are due, and what they say.
#pragma once

#include "platform/graphics/attributed_string.h"
#include "platform/ui/view.h"

namespace lumora {

// One state of the banner.
struct QELTutorialViewModel {
    Color color;
    // Shared, so copies of a model refer to the same view.
    ViewPtr iconView;
    AttributedString attributedString;
    // May be empty. QELTutorialView::updateWithModel() runs it last, each time the model is
    // applied.
    Task onAppearanceBlock;
};

struct QELTutorialStore {
    // In order of appearance: for favoriting, the hint and then the success message.
    std::vector<QELTutorialViewModel> viewModelObjects;
    // The key to pass to tutorialCompletedForKey() when the tutorial is over.
    QString tutorialKey;
};

class QELTutorialHelper final {
public:
    // These strings name entries in the stored flags, so changing one makes its hint due again for
    // people who have completed it.
    static constexpr const char* kFavoriteKey = "kFavoriteKey";
    static constexpr const char* kUnFavoriteKey = "kUnFavoriteKey";
    static constexpr const char* kFavoriteShowAutoAlternativeKey = "kFavoriteShowAutoAlternativeKey";

    static void applicationDidFinishLaunch();
    static int applicationLaunches();

    // No tutorial is due during the first launch.
    static bool showTutorialForKey(const QString& key);
    static bool showTutorialForFavoriting() { return showTutorialForKey(kFavoriteKey); }
    static bool showTutorialForUnFavoriting() { return showTutorialForKey(kUnFavoriteKey); }
    static bool showAutoDownloadPopover() { return showTutorialForKey(kFavoriteShowAutoAlternativeKey); }

    // Takes keys beyond the three above too.
    static void setFlag(bool isDue, const QString& key);
    static void tutorialCompletedForKey(const QString& key) { setFlag(false, key); }
    static void completedAutoDownloaderPopover() { setFlag(false, kFavoriteShowAutoAlternativeKey); }
    static void resetTutorialFlagsToDefault();

    static AttributedString attributedStringFromTitle(const QString& title, const QString& text);
    static QELTutorialStore storeForFavoritingTutorial();
};

} // namespace lumora
