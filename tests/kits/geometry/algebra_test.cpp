/*
 * Checks matrices, vectors, segments and perspective mapping by their results, with no view or
 * layer involved. Small helpers build expected matrices and compare them with computed ones. The
 * singular value tests multiply the factors back together, and the perspective tests go from four
 * corners to a transform and then to pixels of a drawn picture. Degenerate input, such as empty
 * ranges, singular matrices and quads without area, is part of the contract: some of it gives no
 * result, some of it NaN or infinity, and callers have to tell these apart.
 */
#include "kits/geometry/functions.h"
#include "kits/geometry/mutable_immutable.h"
#include "kits/geometry/perspective/image_perspective.h"
#include "kits/geometry/perspective/pixel_mapper.h"
#include "kits/geometry/perspective/svd.h"
#include "support/printers.h"

#include <QPainter>
#include <QPainterPath>
#include <gmock/gmock.h>

namespace lumora {
namespace {

// A 2 : 1 rectangle, photographed at 400 x 300.
constexpr HXKQuad kPhotographed{{161.76f, 137.22f}, {242.52f, 115.43f}, {244.09f, 164.73f}, {160.50f, 182.12f}};

// Starts from an empty matrix and relies on set() to grow it, so the places off the diagonal are
// never set and count as 0.
HXKMatrix diagonal(const HXKMatrix::Line& members)
{
    HXKMatrix matrix;
    for (size_t i = 0; i < members.size(); ++i)
        matrix.set(i, i, members[i]);
    return matrix;
}

HXKMatrix identity(size_t size) { return diagonal(HXKMatrix::Line(size, 1)); }
// Takes its argument by value, so the caller's matrix stays as it was.
HXKMatrix transposed(HXKMatrix matrix) { return matrix.transpose(); }
// Sizes that do not fit have no product, so this operator is for matrices whose inner sizes agree.
HXKMatrix operator*(const HXKMatrix& a, const HXKMatrix& b) { return a.byMultiplyingWithMatrix(b).value(); }

// The row count is compared first because allMembers() is one flat list, in which a 2 x 3 and a 3
// x 2 matrix could look the same.
void expectNear(const HXKMatrix& actual, const HXKMatrix& expected)
{
    EXPECT_EQ(actual.rowCount(), expected.rowCount());
    EXPECT_THAT(actual.allMembers(), testing::Pointwise(testing::DoubleNear(1e-9), expected.allMembers()));
}

TEST(Scalars, ReversedLimitsAndEmptyRangesGiveAnEndNotNaN)
{
    // The upper limit is tested first, so with min above max everything not above max gives min.
    for (const auto& [value, min, max, clamped] : {std::tuple{5.f, 10.f, 0.f, 0.f}, {-5.f, 10.f, 0.f, 10.f},
             {20.f, 10.f, 0.f, 0.f}, {-1.f, 0.f, 1.f, 0.f}, {0.5f, 0.f, 1.f, 0.5f}, {3.f, 0.f, 1.f, 1.f}}) {
        // For -5 in 10 to 0, the value is not above 0, then it is below 10, so the result is 10.
        EXPECT_EQ(HXKClamp(value, min, max), clamped) << value << " in " << min << " to " << max;
    }
    // NaN equals nothing, not even itself, so it has to be tested with isnan. It passes through
    // the limits unchanged in kind.
    EXPECT_TRUE(std::isnan(HXKClamp(NAN, 0, 1)));

    // An empty range gives 0 instead of a division by zero. Other values are not clamped: 4 in 2
    // to 3 is (4 - 2) / (3 - 2) = 2. A reversed range works too: 2.5 in 3 to 2 is -0.5 / -1 = 0.5.
    for (const auto& [value, min, max, remapped] : {std::tuple{5.f, 2.f, 2.f, 0.f}, {-1e30f, 7.f, 7.f, 0.f},
             {4.f, 2.f, 3.f, 2.f}, {0.f, 2.f, 3.f, -2.f}, {2.5f, 3.f, 2.f, 0.5f}}) {
        EXPECT_EQ(HXKRemapToZeroOne(value, min, max), remapped) << value << " in " << min << " to " << max;
    }
    // The empty source range counts as share 0, which is the start of the target range.
    EXPECT_EQ(HXKRemap(5, 2, 2, 10, 20), 10);
    // The share is 2, so the result lies beyond the target range: 10 + 2 * 10 = 30.
    EXPECT_EQ(HXKRemap(4, 2, 3, 10, 20), 30);
    EXPECT_EQ(HXKInterpolate(10, 20, 1.5f), 25);
}

TEST(Segments, CrossOnlyWithinBothOfThem)
{
    struct Case {
        HXKLine first, second;
        std::optional<Point> crossing;
    };
    for (const auto& [first, second, crossing] : std::initializer_list<Case>{
             {{{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, Point{1, 1}},
             // Ends that touch, and an end on the other segment, count.
             {{{0, 0}, {1, 1}}, {{1, 1}, {2, 0}}, Point{1, 1}},
             {{{0, 0}, {2, 0}}, {{1, 0}, {1, 3}}, Point{1, 0}},
             {{{1, 0}, {1, 3}}, {{0, 0}, {2, 0}}, Point{1, 0}},
             // Parallel, and lines that would cross beyond the end of one segment or the other.
             {{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, std::nullopt},
             {{{0, 0}, {1, 0}}, {{2, 1}, {2, -1}}, std::nullopt},
             {{{0, 0}, {4, 0}}, {{1, 1}, {1, 3}}, std::nullopt},
             {{{0, 0}, {4, 0}}, {{1, 3}, {1, 1}}, std::nullopt},
             {{{0, 0}, {1, 1}}, {{1.01f, 1.01f}, {2, 0}}, std::nullopt},
         }) {
        EXPECT_EQ(HXKLineIntersection(first, second), crossing) << second.start << ' ' << second.end;
    }
    // On one line, whether they overlap or not, the crossing is at no number.
    const auto onOneLine = HXKLineIntersection({{0, 0}, {1, 0}}, {{2, 0}, {3, 0}});
    // Unlike parallel lines that lie apart, these give a point, so testing the optional alone does
    // not prove a usable crossing. The assertion guards the dereference below.
    ASSERT_TRUE(onOneLine);
    EXPECT_TRUE(std::isnan(onOneLine->x) && std::isnan(onOneLine->y));
}

TEST(Vectors, NormalisingKeepsTheZeroVectorAndGivesOthersLengthOne)
{
    EXPECT_EQ(HXKPointNormalize({0, 0}), (Point{0, 0}));
    // Negative zero equals zero, so this vector has no length to divide by either.
    EXPECT_EQ(HXKPointNormalize({-0.f, 0}), (Point{-0.f, 0}));
    // The length is 5, from 9 + 16 = 25.
    EXPECT_EQ(HXKPointNormalize({3, -4}), (Point{0.6f, -0.8f}));
    EXPECT_EQ(HXKVector3DNormalize({0, 0, 0}), (HXKVector3D{0, 0, 0}));
    EXPECT_EQ(HXKVector3DNormalize({3, 0, 4}), (HXKVector3D{0.6f, 0, 0.8f}));
}

TEST(Matrix, TimesItsInverseIsTheIdentity)
{
    for (const HXKMatrix& matrix : {HXKMatrix::withRows({{4}}), HXKMatrix::withRows({{1, 2}, {3, 4}}),
             HXKMatrix::withRows({{2, 0, 1}, {1, 3, -1}, {0, 5, 4}}),
             HXKMatrix::withTransform3D(Transform3D::rotation(1, 1, 2, 3).translated(4, 5, 6))}) {
        // For square matrices an inverse from the right is also one from the left, so one product
        // is enough.
        expectNear(matrix * matrix.inverseMatrix().value(), identity(matrix.rowCount()));
    }
}

TEST(Matrix, DegenerateShapes)
{
    // An empty matrix gives 0 here, not the 1 of the usual mathematical convention.
    EXPECT_EQ(HXKMatrix().determinant(), 0);
    EXPECT_EQ(HXKMatrix::withRows({{1, 2}, {3, 4}}).determinant(), -2);
    // The determinant is 1 * 4 - 2 * 2 = 0, yet an inverse is returned, with members that are not
    // finite. A missing inverse stands for a matrix that is not square.
    EXPECT_FALSE(std::isfinite(HXKMatrix::withRows({{1, 2}, {2, 4}}).inverseMatrix()->at(0, 0)));
    EXPECT_FALSE(HXKMatrix(2, 3).inverseMatrix());
    // Three columns against two rows, or the reverse, do not fit in a product.
    EXPECT_FALSE(HXKMatrix(2, 3).byMultiplyingWithMatrix(HXKMatrix(2, 3)));
    // A matrix of a shape that cannot be read as a transform falls back to the identity.
    EXPECT_TRUE(HXKMatrix(2, 4).transform3DValue().isIdentity());
}

TEST(Matrix, GrowingKeepsMembersInPlaceAndEmptyPlacesEmpty)
{
    auto matrix = HXKMatrix::withRows({{1, 2}, {3, 4}});
    matrix.setDefaultMember(9);
    matrix.insertRowAtIndex(1, {5});
    matrix.insertColumnAtIndex(0);
    // The column comes first: this is column 1 of row 3, a row that does not exist yet, so the
    // matrix grows to four rows. The description also gives columns before rows.
    matrix.set(1, 3, 7);
    EXPECT_EQ(matrix.description(), "<HXKMatrix 3x4>[\n9, 1, 2\n9, 5, 9\n9, 3, 4\n9, 7, 9\n]");
    // Row 1 was empty, 5, empty, and becomes column 1. The empty places read as 0 here, so the
    // default of 9 does not follow into the copy.
    EXPECT_THAT(HXKMatrix::withMatrix(matrix).transpose().columnAtIndex(1), testing::ElementsAre(0, 5, 0));
    matrix.setRowCount(2);
    EXPECT_THAT(matrix.columnAtIndex(2), testing::ElementsAre(1, 5));
}

TEST(Matrix, ConvertsToTransforms)
{
    const Transform3D transform = Transform3D::perspective(300).rotated(1, 0, 1, 0);
    EXPECT_EQ(HXKMatrix::withTransform3D(transform).transform3DValue(), transform);
    // A 3 x 3 matrix is read as a flat transform, with rows and columns exchanged: the 3 in the
    // second row becomes m12, and the last column, 5 and 6, becomes the translation m41 and m42.
    EXPECT_EQ(HXKMatrix::withRows({{1, 2, 5}, {3, 4, 6}, {0, 0, 1}}).transform3DValue(),
        (Transform3D{.m11 = 1, .m12 = 3, .m21 = 2, .m22 = 4, .m41 = 5, .m42 = 6}));
}

TEST(Svd, TheFactorsGiveTheMatrixBack)
{
    // The second matrix has two equal rows and the third is all zero, so some singular values are
    // 0.
    for (const HXKMatrix& original : {HXKMatrix::withRows({{1, 0, 2}, {-4, 7, 1}, {3, 3, 30}}),
             HXKMatrix::withRows({{1, 2, 3}, {1, 2, 3}, {0, 1, 0}}), HXKMatrix(3, 3)}) {
        // The matrix goes in through u, which is overwritten with one factor, while v receives the
        // other. This is why each round works on a copy.
        HXKMatrix u = original, v;
        // More rows than can be made orthogonal.
        const auto w = jacobiSVDForMatrix(u, &v, 5).allMembers();
        // Sorted when read from the back means that the largest value comes first.
        EXPECT_TRUE(std::is_sorted(w.rbegin(), w.rend()));
        expectNear(transposed(v) * diagonal(w) * u, original);
        expectNear(v * transposed(v), identity(3));
        // The rows must be orthogonal unit vectors even where the singular value is 0 and the
        // matrix gives no direction for them. Five rows were asked for, but only three come back.
        expectNear(u * transposed(u), identity(3));
    }
}

TEST(Svd, ASingularSystemGetsItsShortestSolution)
{
    // The second equation is twice the first, so each point with x + y = 2 solves the first
    // column. The shortest of these is (1, 1), and for a sum of -6 it is (-3, -3).
    HXKMatrix u = transposed(HXKMatrix::withRows({{1, 1}, {2, 2}})), v;
    const HXKMatrix w = jacobiSVDForMatrix(u, &v);
    expectNear(singleValueBackSubstitution(w, u, v, HXKMatrix::withColumns({{2, 4}, {-6, -12}})),
        HXKMatrix::withColumns({{1, 1}, {-3, -3}}));
}

TEST(Perspective, CornersLandOnCornersAndBack)
{
    const HXKQuad target = HXKQuadMakeWithRect({10, 20, 200, 100});
    const Transform3D transform = generatePerspectiveTransformMatrix(kPhotographed, target);
    for (size_t i = 0; i < 4; ++i) {
        const Point from = kPhotographed.corners()[i], to = target.corners()[i];
        EXPECT_LT(HXKPointDistance(transform.map(from), to), 0.01);
        // The mapper goes the opposite way from the transform, from a point in the result back to
        // the source.
        EXPECT_LT(HXKPointDistance(HXKTransformPixelMapper(transform).projectedPointForModelPoint(to), from), 0.01);
    }
    // Four corners in one point determine no transform, but the members must still be finite.
    EXPECT_TRUE(std::isfinite(generatePerspectiveTransformMatrix(HXKQuadZero, target).m11));
}

TEST(Perspective, AGreyPictureIsMappedWhole)
{
    // Rows of a QImage are padded to a multiple of four bytes, so a width of 7 reveals a mapper
    // that takes them to be contiguous. All 35 pixels have different greys, up to 34 * 7 = 238, so
    // a shift would show.
    QImage grey(7, 5, QImage::Format_Grayscale8);
    for (int i = 0; i < 35; ++i)
        grey.setPixel(i % 7, i / 7, qRgb(i * 7, i * 7, i * 7));
    const QImage mapped = imageWithTransform(Image(grey), {}, {0.3f, 0.8f}).pixels();
    EXPECT_EQ(mapped.convertToFormat(QImage::Format_Grayscale8), grey);
    // A scale of 0 cannot be inverted, and the picture comes out transparent.
    EXPECT_EQ(HXKTransformPixelMapper(Transform3D::scale(0, 0)).createMappedImageFrom(grey, 1).pixel(3, 2), 0u);
}

TEST(Perspective, APhotographedPageComesOutFlatAtAnyScale)
{
    for (const float scale : {1.f, 2.f}) {
        const Image photo = Image::draw(
            {400, 300},
            [](QPainter& painter) {
                painter.fillRect(0, 0, 400, 300, Qt::blue);
                painter.fillPath(bezierPathWithHXKQuad(kPhotographed), Qt::white);
                painter.fillRect(QRectF(232, 156, 8, 8), Qt::red);
            },
            Opacity::Opaque, scale);
        const Image flat = imageWithPerspectiveCorrectionFromQuad(photo, kPhotographed);
        EXPECT_EQ(flat.size().width, 400);
        // The mean edges of the quad, about 84.5 by 47, would give a height near 223. The small
        // tolerance therefore demands that the 2 : 1 ratio be recovered from the perspective.
        EXPECT_NEAR(flat.size().height, 200, 2);
        EXPECT_EQ(flat.scale(), scale);
        for (const auto& [point, color] : {std::pair{QPoint(10, 10), Qt::white}, {{390, 10}, Qt::white},
                 {{10, 190}, Qt::white}, {{362, 175}, Qt::red}}) {
            // The points are independent of scale but pixels are not: (362, 175) is read at (724,
            // 350) when the scale is 2.
            EXPECT_EQ(flat.pixels().pixel(point * scale), QColor(color).rgb()) << point.x() << ' ' << point.y();
        }
        // The sides of this quad are parallel, so there is no perspective to derive the ratio
        // from, and the result is a null image.
        EXPECT_TRUE(imageWithPerspectiveCorrectionFromQuad(photo, HXKQuadMakeWithRect({10, 10, 80, 40})).isNull());
    }
}

TEST(MutableImmutable, AModifiedCopyCarriesTheRestAndLeavesTheOriginal)
{
    struct Style : HXMutableImmutableObject<Style> {
        float padding;
        QString name;
    };
    // Only the name is set, yet the padding is expected to be 0 below, so create() has to hand out
    // a zeroed object.
    const auto plain = Style::create([](Style& style) { style.name = "plain"; });
    const auto wide = plain.copyAndModify([](Style& style) { style.padding = 20; });
    EXPECT_EQ(std::tie(plain.padding, wide.padding, wide.name), std::tuple(0.f, 20.f, QString("plain")));
}

} // namespace
} // namespace lumora
