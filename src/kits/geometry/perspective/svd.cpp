/*
 * The decomposition turns pairs of rows until all are orthogonal, and their lengths are then the
 * singular values. The same turns, applied to an identity matrix, build V.
 * singleValueBackSubstitution() takes the three results and sums one term for each singular value
 * that is large enough to trust. Matrices are addressed by column first and row second throughout.
 */
#include "kits/geometry/perspective/svd.h"

#include <QRandomGenerator>

#include <cmath>
#include <limits>

namespace lumora {

namespace {

constexpr double kSmallestValue = std::numeric_limits<double>::min();
constexpr double kOrthogonalityTolerance = 10 * std::numeric_limits<double>::epsilon();
constexpr double kRankTolerance = 2 * std::numeric_limits<double>::epsilon();
constexpr size_t kFewestSweeps = 30;

double rowProduct(const HXKMatrix& m, size_t first, size_t second)
{
    double sum = 0;
    for (size_t k = 0; k < m.columnCount(); ++k)
        sum += m.at(k, first) * m.at(k, second);
    return sum;
}

double rowLength(const HXKMatrix& m, size_t row) { return std::sqrt(rowProduct(m, row, row)); }

void scaleRow(HXKMatrix& m, size_t row, double factor)
{
    for (size_t k = 0; k < m.columnCount(); ++k)
        m.set(k, row, m.at(k, row) * factor);
}

void exchangeRows(HXKMatrix& m, size_t first, size_t second)
{
    for (size_t k = 0; k < m.columnCount(); ++k)
        m.exchangeMembers(k, first, k, second);
}

// Turns two rows until they are orthogonal. Returns whether they needed it.
bool rotateApart(HXKMatrix& m, HXKMatrix* v, size_t i, size_t j)
{
    const double a = rowProduct(m, i, i);
    const double b = rowProduct(m, j, j);
    const double overlap = rowProduct(m, i, j);
    // The test is relative to the lengths of the rows, so the scale of the matrix does not matter.
    // A zero row passes it too, which keeps gamma from being 0 below.
    if (std::abs(overlap) <= kOrthogonalityTolerance * std::sqrt(a * b))
        return false;

    // The larger of sine and cosine is found first, which avoids cancellation.
    const double beta = a - b;
    const double gamma = std::hypot(2 * overlap, beta);
    const double larger = std::sqrt((gamma + std::abs(beta)) / (2 * gamma));
    const double smaller = overlap / (gamma * larger);
    // The longer of the two results goes to row i, whichever was longer before. With a = 5, b = 2
    // and an overlap of 2, beta is 3, gamma 5, the cosine 0.894 and the sine 0.447, and the
    // squared lengths become 6 and 1.
    const auto [cosine, sine] = beta < 0 ? std::pair(smaller, larger) : std::pair(larger, smaller);
    m.performGivensRotationOnRows(i, j, cosine, sine);
    if (v)
        v->performGivensRotationOnRows(i, j, cosine, sine);
    return true;
}

// Turns every pair of rows once. A later turn can spoil a pair that was already orthogonal, so the
// caller repeats this until a sweep changes nothing.
bool sweep(HXKMatrix& m, HXKMatrix* v)
{
    bool changed = false;
    for (size_t i = 0; i < m.rowCount(); ++i) {
        for (size_t j = i + 1; j < m.rowCount(); ++j)
            changed |= rotateApart(m, v, i, j);
    }
    return changed;
}

// Replaces a row by a random one that is orthogonal to the unit rows above it. It is 0 if the guess lay among them.
void guessOrthogonalRow(HXKMatrix& m, size_t row)
{
    for (size_t k = 0; k < m.columnCount(); ++k)
        m.set(k, row, QRandomGenerator::global()->generateDouble() - 0.5);
    // The second pass removes what the rounding of the first left behind.
    for (int pass = 0; pass < 2; ++pass) {
        // Subtracting the overlap is a projection only because the rows above have unit length, so
        // rows must be normalized from the top down.
        for (size_t above = 0; above < row; ++above) {
            const double overlap = rowProduct(m, row, above);
            for (size_t k = 0; k < m.columnCount(); ++k)
                m.set(k, row, m.at(k, row) - overlap * m.at(k, above));
        }
    }
}

} // namespace

HXKMatrix jacobiSVDForMatrix(HXKMatrix& m, HXKMatrix* v, std::optional<size_t> rowsToNormalize)
{
    const size_t rows = m.rowCount();
    if (v) {
        *v = HXKMatrix(rows, rows);
        for (size_t i = 0; i < rows; ++i)
            v->set(i, i, 1);
    }
    // This bounds the sweeps at the number of columns or 30, whichever is more, in case rounding
    // keeps some pair just above the tolerance.
    for (size_t left = std::max(m.columnCount(), kFewestSweeps); left > 0; --left) {
        if (!sweep(m, v))
            break;
    }

    HXKMatrix w(1, rows);
    for (size_t i = 0; i < rows; ++i)
        w.set(0, i, rowLength(m, i));
    for (size_t i = 0; i < rows; ++i) {
        for (size_t j = i + 1; j < rows; ++j) {
            if (!(w[i] < w[j]))
                continue;
            exchangeRows(w, i, j);
            // Row i of `m` and of V must stay with w[i]. Without `v` the lengths alone are sorted,
            // and the rows of `m` keep their order and length.
            if (v) {
                exchangeRows(m, i, j);
                exchangeRows(*v, i, j);
            }
        }
    }

    // There are no more orthogonal rows than columns.
    const size_t unitRows = v ? std::min(rowsToNormalize.value_or(m.columnCount()), m.columnCount()) : 0;
    for (size_t i = 0; i < unitRows; ++i) {
        double length = w[i];
        // A row without length has no direction to normalize, so a random orthogonal one takes its
        // place. Its entry in `w` stays as it was, so the product with diag(W) still holds.
        while (length <= kSmallestValue) {
            guessOrthogonalRow(m, i);
            length = rowLength(m, i);
        }
        scaleRow(m, i, 1 / length);
    }
    return w;
}

HXKMatrix singleValueBackSubstitution(const HXKMatrix& w, const HXKMatrix& u, const HXKMatrix& v, const HXKMatrix& b)
{
    const size_t equations = u.columnCount();
    const size_t unknowns = v.rowCount();
    const size_t values = std::min(equations, unknowns);
    double threshold = 0;
    // Singular values of 3, 1 and 0 give a threshold of about 1.8e-15, and the third is skipped.
    for (size_t j = 0; j < values; ++j)
        threshold += kRankTolerance * w[j];

    HXKMatrix x(b.columnCount(), unknowns);
    for (size_t column = 0; column < b.columnCount(); ++column) {
        for (size_t j = 0; j < values; ++j) {
            // Dividing by such a value would blow rounding errors up. Leaving its term out is also
            // what gives the solution of the smallest norm.
            if (std::abs(w[j]) <= threshold)
                continue;
            double share = 0;
            // The solution is the sum of (u_j . b) / w_j * v_j, where u_j and v_j are rows j of
            // `u` and `v`.
            for (size_t k = 0; k < equations; ++k)
                share += u.at(k, j) * b.at(column, k);
            for (size_t l = 0; l < unknowns; ++l)
                x.set(column, l, x.at(column, l) + share / w[j] * v.at(l, j));
        }
    }
    return x;
}

} // namespace lumora
