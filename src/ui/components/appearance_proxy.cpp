/*
 * Looks values up by property name in one appearance record and puts a fallback in place of those
 * that are not set. Faces are the exception: they come back as an empty optional, and the header's
 * sized getters fill the gap. Nothing is cached here, so each getter asks the record again.
 */
#include "ui/components/appearance_proxy.h"

#include "platform/base/folders.h"
#include "platform/ui/appearance.h"

namespace lumora {

namespace {

const Appearance& record() { return Appearance::of("QELAppearanceProxy"); }

// Only the height of the recorded size carries a factor.
float lineHeight(const char* property, float fallback)
{
    // A missing property becomes a zero Size, so an absent entry and a recorded height of 0 both
    // give the fallback, such as 0.8 for the cover title.
    const float height = record().value<Size>(property).value_or(Size()).height;
    return height == 0 ? fallback : height;
}

} // namespace

Result<> applyAppStylesheet() { return applyStylesheetFile(resourcePath("QELStylesheet.json")); }

const QELAppearanceProxy& QELAppearanceProxy::sharedInstance()
{
    static constexpr QELAppearanceProxy instance;
    return instance;
}

Color QELAppearanceProxy::defaultPrimaryColor() const
{
    return record().value<Color>("defaultPrimaryColor").value_or(Color::white());
}

Color QELAppearanceProxy::defaultSecondaryColor() const
{
    return record().value<Color>("defaultSecondaryColor").value_or(Color::white());
}

float QELAppearanceProxy::lineHeightSectionCoverTitle() const
{
    return lineHeight("lineHeightSectionCoverTitleSize", 0.8f);
}

float QELAppearanceProxy::lineHeightSectionCoverSubTitle() const
{
    return lineHeight("lineHeightSectionCoverSubTitleSize", 0.7f);
}

std::optional<Font> QELAppearanceProxy::face(const char* property) { return record().value<Font>(property); }

} // namespace lumora
