// Recolouring icons, deriving colours, and dressing buttons with both.
#pragma once

#include "platform/ui/controls/button.h"

namespace lumora {

// The rectangle is in points.
Image croppedImage(const Image&, const Rect&);
Image imageBySettingColorOnFilledAreas(const Image&, Color);
// The shape in one colour over a shifted copy in another, on a canvas grown by the offset.
Image imageBySettingColorOnFilledAreas(const Image&, Color, Color shadowColor, Size shadowOffset);
// The picture itself, at the lower left and at scale 1, over a sharp shadow. A positive offset goes right and up.
Image imageByCastingShadowWithColor(const Image&, Color, Size offset);

Color randomColorWithAlphaMin(float alphaMin, float alphaMax);
inline Color randomSolidColor() { return randomColorWithAlphaMin(1, 1); }
Color lighterColor(Color);
Color darkerColor(Color);
// Multiplies the three components; 1 keeps one.
Color colorWithHuePercent(Color, float hue, float brightness, float saturation);

void setBackgroundImage(Button&, const Image&, ControlState, int leftCapWidth, int topCapHeight);
// Sets the title's colours for those states, and the picture, if there is one, recoloured to match.
// A clear shadow colour gives the picture no shadow.
void setColor(
    Button&, Color, Color shadowColor, Size shadowOffset, const std::vector<ControlState>&, const Image& = {});

} // namespace lumora
