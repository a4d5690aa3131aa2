// The app's default colours and faces, as the stylesheet sets them.
#pragma once

#include "platform/base/color.h"
#include "platform/base/error.h"
#include "platform/graphics/font.h"

namespace lumora {

// Applies QELStylesheet.json of the resources. Before any view is made.
Result<> applyAppStylesheet();

// Has no fields: the getters read the appearance record at the time of the call. A value read
// before applyAppStylesheet() has run may therefore be a fallback, and whoever stored it has to
// read it again.
class QELAppearanceProxy final {
public:
    static const QELAppearanceProxy& sharedInstance();

    // White when the stylesheet sets none.
    Color defaultPrimaryColor() const;
    Color defaultSecondaryColor() const;
    // Follows the secondary colour, so a change of that entry in the stylesheet also changes
    // backgrounds, and without one the background is white.
    Color backgroundColor() const { return defaultSecondaryColor(); }

    // These faces are empty when the record has no such entry, so a caller has to test them or use
    // the sized getters below.
    std::optional<Font> primaryNormalFont() const { return face("primaryNormalFont"); }
    std::optional<Font> primaryMediumFont() const { return face("primaryMediumFont"); }
    std::optional<Font> primaryThinFont() const { return face("primaryThinFont"); }
    std::optional<Font> primaryBoldFont() const { return face("primaryBoldFont"); }
    std::optional<Font> secondaryNormalFont() const { return face("secondaryNormalFont"); }
    std::optional<Font> secondaryMediumFont() const { return face("secondaryMediumFont"); }
    std::optional<Font> secondaryThinFont() const { return face("secondaryThinFont"); }
    std::optional<Font> secondaryBoldFont() const { return face("secondaryBoldFont"); }

    // The system face when the stylesheet sets none.
    Font primaryNormalFontWithSize(float size) const { return sized(primaryNormalFont(), size); }
    Font primaryMediumFontWithSize(float size) const { return sized(primaryMediumFont(), size); }
    Font primaryThinFontWithSize(float size) const { return sized(primaryThinFont(), size); }
    Font primaryBoldFontWithSize(float size) const { return sized(primaryBoldFont(), size); }
    Font secondaryMediumFontWithSize(float size) const { return sized(secondaryMediumFont(), size); }
    Font secondaryBoldFontWithSize(float size) const { return sized(secondaryBoldFont(), size); }

    // Line height multiples.
    float lineHeightSectionCoverTitle() const;
    // Without a recorded height this is 0.7, against 0.8 for the title.
    float lineHeightSectionCoverSubTitle() const;

private:
    static std::optional<Font> face(const char* property);
    // The size asked for replaces the one that came with the recorded face, so a size in the
    // stylesheet has no effect here.
    static Font sized(const std::optional<Font>& face, float size) { return face.value_or(Font()).withSize(size); }
};

} // namespace lumora
