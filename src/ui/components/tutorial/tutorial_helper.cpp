/*
 * Keeps a launch count and a flag for each hint in the user defaults, and builds the two banner
 * states of the favoriting tutorial. applicationDidFinishLaunch() should run once per launch and
 * before any question, because showTutorialForKey() holds hints back until the count is 2. No copy
 * is held in memory: each question reads the stored values again, and each change writes the whole
 * flags object back.
 */
#include "ui/components/tutorial/tutorial_helper.h"

#include "core/foundation/localization.h"
#include "platform/base/user_defaults.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/indicators/favorite_indicator_view.h"

namespace lumora {

namespace {

// Changing either key would leave existing installations with a count of 0 and the default flags.
constexpr const char* kLaunchesKey = "kApplicationLaunchesKey";
constexpr const char* kFlagsKey = "kTutorialFlags";

QJsonObject defaultTutorialFlags()
{
    return {{QELTutorialHelper::kFavoriteKey, true}, {QELTutorialHelper::kUnFavoriteKey, true},
        {QELTutorialHelper::kFavoriteShowAutoAlternativeKey, true}};
}

// The defaults stand in only when no object is stored; they are not merged into a stored one.
QJsonObject tutorialFlags() { return UserDefaults::standard().value(kFlagsKey).toObject(defaultTutorialFlags()); }

std::shared_ptr<QELFavoriteIndicatorView> makeStar()
{
    auto star = make<QELFavoriteIndicatorView>(Rect{0, 0, 40, 40});
    star->setStarVisible(true, false);
    return star;
}

} // namespace

void QELTutorialHelper::applicationDidFinishLaunch()
{
    UserDefaults::standard().set(kLaunchesKey, applicationLaunches() + 1);
}

int QELTutorialHelper::applicationLaunches() { return UserDefaults::standard().value(kLaunchesKey).toInt(); }

bool QELTutorialHelper::showTutorialForKey(const QString& key)
{
    // A key without an entry counts as due.
    return applicationLaunches() >= 2 && tutorialFlags().value(key).toBool(true);
}

void QELTutorialHelper::setFlag(bool isDue, const QString& key)
{
    QJsonObject flags = tutorialFlags();
    // Adds the key if it is new. The first change also stores the defaults of the other hints.
    flags[key] = isDue;
    UserDefaults::standard().set(kFlagsKey, flags);
}

void QELTutorialHelper::resetTutorialFlagsToDefault()
{
    // Replaces the whole object, so entries for other keys vanish and count as due again.
    UserDefaults::standard().set(kFlagsKey, defaultTutorialFlags());
}

AttributedString QELTutorialHelper::attributedStringFromTitle(const QString& title, const QString& text)
{
    const auto& appearance = QELAppearanceProxy::sharedInstance();
    // Nothing is put between the two parts; a title must bring its own separator, as "NEW: " does
    // below.
    AttributedString result(title, {.font = appearance.primaryBoldFontWithSize(14)});
    result.append(AttributedString(text, {.font = appearance.primaryNormalFontWithSize(14)}));
    return result;
}

QELTutorialStore QELTutorialHelper::storeForFavoritingTutorial()
{
    const QELTutorialViewModel hint{
        .color = Color::hex(0x47b5f9),
        .iconView = makeStar(),
        .attributedString = attributedStringFromTitle(formatText("%@: ", QELLocalizedString("NEW")),
            QELLocalizedString("To save an issue for later, press and hold to favorite it.")),
    };

    constexpr Color green = Color::rgb(0.361f, 0.651f, 0.145f);
    // The block below holds this same star, so it acts on the icon that the banner shows.
    const auto greenStar = makeStar();
    greenStar->setIconColor(green);
    const QELTutorialViewModel success{
        .color = green,
        .iconView = greenStar,
        .attributedString
        = attributedStringFromTitle({}, QELLocalizedString("The issue is downloading and will be available offline.")),
        .onAppearanceBlock = [greenStar] { greenStar->setStarVisible(true, true); },
    };
    return {{hint, success}, kFavoriteKey};
}

} // namespace lumora
