/*
 * Renders a label with insets and a plain label with the same frame, text and alignment, then
 * compares the pictures. Without insets they must be equal pixel for pixel. With insets, the
 * columns that hold dark pixels show how far the text moved or where it was cut.
 */
#include "ui/components/labels/border_label.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

constexpr Rect kFrame{0, 0, 200, 30};

template<typename T>
std::shared_ptr<T> labelWith(const QString& text, TextAlignment alignment)
{
    auto label = make<T>(kFrame);
    label->setBackgroundColor(Color::white());
    label->setText(text);
    label->setTextAlignment(alignment);
    return label;
}

QImage drawing(View& label) { return label.renderToImage(1).pixels(); }

// The columns of a drawing that hold any of its text.
std::pair<int, int> inkColumns(const QImage& image)
{
    // An image without ink gives {width, -1}, so first lies beyond last.
    int first = image.width(), last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            // The background is white, lightness 255, so the palest edge pixels of the glyphs do
            // not count as ink.
            if (image.pixelColor(x, y).lightness() < 200) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

TEST(UIBorderLabel, WithoutInsetsDrawsAndSizesLikeAPlainLabel)
{
    for (const TextAlignment alignment : {TextAlignment::Left, TextAlignment::Right}) {
        const auto plain = labelWith<Label>("Lørdag 26. desember", alignment);
        const auto bordered = labelWith<UIBorderLabel>("Lørdag 26. desember", alignment);
        EXPECT_EQ(drawing(*bordered), drawing(*plain));

        // The insets are set only after the drawings are compared, because the size that fits must
        // ignore them while the drawing does not.
        bordered->rightInset = 15;
        bordered->topInset = 4;
        EXPECT_EQ(bordered->sizeThatFits({500, 100}), plain->sizeThatFits({500, 100}));
    }
}

// Each case is a text, its alignment and the insets, and how far its ink moves from where a plain label puts it.
TEST(UIBorderLabel, MovesItsTextAwayFromTheEdgesByItsInsets)
{
    struct Case {
        TextAlignment alignment;
        float left, right;
        int shift;
    };
    // In the centred case, insets of 10 and 30 leave the columns 10 to 170, whose middle is 90
    // instead of 100, hence a shift of -10.
    for (const Case& test : {Case{TextAlignment::Right, 0, 15, -15}, Case{TextAlignment::Left, 12, 0, 12},
             Case{TextAlignment::Center, 10, 30, -10}}) {
        const auto plain = labelWith<Label>("Helg", test.alignment);
        const auto bordered = labelWith<UIBorderLabel>("Helg", test.alignment);
        bordered->leftInset = test.left;
        bordered->rightInset = test.right;
        const auto [plainFirst, plainLast] = inkColumns(drawing(*plain));
        const auto [first, last] = inkColumns(drawing(*bordered));
        // Checking both ends shows that the text moved as a whole and was not shortened.
        EXPECT_NEAR(first, plainFirst + test.shift, 1);
        EXPECT_NEAR(last, plainLast + test.shift, 1);
    }
}

TEST(UIBorderLabel, CutsALongTextShortAtItsRightInset)
{
    const QString text = QString("Lumora Helg ").repeated(6);
    const auto plain = labelWith<Label>(text, TextAlignment::Left);
    const auto bordered = labelWith<UIBorderLabel>(text, TextAlignment::Left);
    bordered->rightInset = 40;
    // First proves that the text is long enough to reach the right edge, as otherwise the inset
    // would have nothing to cut.
    EXPECT_GT(inkColumns(drawing(*plain)).second, 200 - 10);
    const int last = inkColumns(drawing(*bordered)).second;
    EXPECT_LT(last, 200 - 40);
    // The last ink must fall in columns 146 to 159, so the text stops before the inset but still
    // uses the room up to it.
    EXPECT_GT(last, 200 - 40 - 15);
}

} // namespace
} // namespace lumora
