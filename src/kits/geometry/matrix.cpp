/*
 * Keeps optional numbers in one list, column after column, with the shape stored apart from it,
 * and builds editing, products and inversion on top. Reads go through placeAt, which reports
 * whatever the list lacks as an empty place, and a read by value then substitutes the default
 * member. Edits of a place or a line go through set, which grows the shape before it computes an
 * index, because that index depends on the row count. Several row operations transpose, work on
 * columns and transpose back. Determinant and cofactors call each other on ever smaller matrices,
 * and the inverse uses both.
 */
#include "kits/geometry/matrix.h"

#include "platform/base/assert.h"

#include <QHashFunctions>
#include <QStringList>

#include <array>
#include <bit>

namespace lumora {

namespace {

using TransformFields = std::array<float, 16>;

// The index of depth among a transform's four rows and columns.
constexpr size_t kDepth = 2;

} // namespace

HXKMatrix::HXKMatrix(size_t columns, size_t rows, Places members)
    : m_columnCount(columns)
    , m_rowCount(rows)
    , m_members(std::move(members))
{
}

HXKMatrix HXKMatrix::withColumns(const std::vector<Line>& columns)
{
    HXKMatrix matrix(columns.size(), 0);
    for (const Line& column : columns) {
        matrix.m_rowCount = std::max(matrix.m_rowCount, column.size());
        // Nothing is padded: {1}, {2,3} is stored as 1, 2, 3 with two rows, so it reads as the
        // columns (1,2) and (3,empty).
        matrix.m_members.insert(matrix.m_members.end(), column.begin(), column.end());
    }
    return matrix;
}

HXKMatrix HXKMatrix::withRows(const std::vector<Line>& rows)
{
    for (const Line& row : rows)
        LUMORA_ASSERT(row.size() == rows.front().size(), "The rows must be equally long");
    return withColumns(rows).transpose();
}

HXKMatrix HXKMatrix::withMatrix(const HXKMatrix& other)
{
    return {other.m_columnCount, other.m_rowCount, other.m_members};
}

HXKMatrix HXKMatrix::withVector3D(HXKVector3D vector) { return {1, 3, {vector.x, vector.y, vector.z}}; }

HXKMatrix HXKMatrix::withTransform3D(const Transform3D& transform)
{
    // Compiles only while Transform3D is as large as sixteen floats, and relies on its fields
    // lying row by row.
    const auto fields = std::bit_cast<TransformFields>(transform);
    return {4, 4, Places(fields.begin(), fields.end())};
}

void HXKMatrix::setColumnCount(size_t columns)
{
    for (; m_columnCount < columns; ++m_columnCount) {
        // After shrinking, the list may hold members beyond count(). Empty places are pushed in
        // ahead of them, or they would reappear as the new column.
        for (size_t row = 0; row < m_rowCount; ++row)
            insertEmptyPlace(count() + row);
    }
    m_columnCount = columns;
}

void HXKMatrix::setRowCount(size_t rows)
{
    for (; m_rowCount < rows; ++m_rowCount) {
        // Each column gets a place at its end, and the added `column` allows for the places
        // already inserted before it. Two columns of two rows, a b c d, get theirs at 2 and 5: a b
        // _ c d _.
        for (size_t column = 0; column < m_columnCount; ++column)
            insertEmptyPlace((column + 1) * m_rowCount + column);
    }
    m_rowCount = rows;
}

void HXKMatrix::insertEmptyPlace(size_t index)
{
    // An index past the end needs no entry, since it already reads as empty.
    if (index < m_members.size())
        m_members.emplace(m_members.begin() + ptrdiff_t(index));
}

void HXKMatrix::resetMatrixToDefault(std::optional<double> newDefault)
{
    m_defaultMember = newDefault.value_or(m_defaultMember);
    // The shape stays, and an empty list makes every place in it read as empty.
    m_members.clear();
}

HXKMatrix::Place HXKMatrix::placeAt(size_t index) const
{
    return index < std::min(count(), m_members.size()) ? m_members[index] : std::nullopt;
}

HXKMatrix::Line HXKMatrix::columnAtIndex(size_t column) const
{
    Line line;
    for (size_t row = 0; column < m_columnCount && row < m_rowCount; ++row)
        line.push_back(at(column, row));
    return line;
}

HXKMatrix::Line HXKMatrix::rowAtIndex(size_t row) const
{
    Line line;
    // The row is checked here because at() checks only the linear index: a row past the end would
    // read from the next column.
    for (size_t column = 0; row < m_rowCount && column < m_columnCount; ++column)
        line.push_back(at(column, row));
    return line;
}

std::vector<HXKMatrix::Line> HXKMatrix::columns() const
{
    std::vector<Line> lines;
    for (size_t column = 0; m_rowCount > 0 && column < m_columnCount; ++column)
        lines.push_back(columnAtIndex(column));
    return lines;
}

// transpose() works in place, hence the copy.
std::vector<HXKMatrix::Line> HXKMatrix::rows() const { return HXKMatrix(*this).transpose().columns(); }

HXKMatrix::Line HXKMatrix::allMembers() const
{
    Line members;
    for (size_t index = 0; index < count(); ++index)
        members.push_back((*this)[index]);
    return members;
}

void HXKMatrix::enumerateMembers(const std::function<bool(double, size_t, size_t, size_t)>& visit) const
{
    for (size_t row = 0; row < m_rowCount; ++row) {
        for (size_t column = 0; column < m_columnCount; ++column) {
            // The index still counts by column, so a 2x2 matrix is visited in the order 0, 2, 1,
            // 3.
            if (!visit(at(column, row), column * m_rowCount + row, column, row))
                return;
        }
    }
}

void HXKMatrix::set(size_t column, size_t row, Place member)
{
    setColumnCount(std::max(m_columnCount, column + 1));
    setRowCount(std::max(m_rowCount, row + 1));
    // Valid only after both counts have grown, because a new row shifts the index of every later
    // column.
    const size_t index = column * m_rowCount + row;
    m_members.resize(std::max(m_members.size(), index + 1));
    m_members[index] = member;
}

void HXKMatrix::setAtIndex(size_t index, Place member)
{
    LUMORA_ASSERT(m_rowCount > 0, "A matrix without rows has no linear indices");
    set(index / m_rowCount, index % m_rowCount, member);
}

void HXKMatrix::setColumnAtIndex(size_t column, const Places& members)
{
    // Runs to the longer of the two lengths, so a long line adds rows and a short one clears the
    // rest of the column.
    for (size_t row = 0; row < std::max(members.size(), m_rowCount); ++row)
        set(column, row, row < members.size() ? members[row] : std::nullopt);
}

void HXKMatrix::setRowAtIndex(size_t row, const Places& members)
{
    for (size_t column = 0; column < std::max(members.size(), m_columnCount); ++column)
        set(column, row, column < members.size() ? members[column] : std::nullopt);
}

void HXKMatrix::insertColumnAtIndex(size_t index, const Places& members)
{
    // Goes from right to left so that each column is copied before it is overwritten.
    for (size_t column = m_columnCount; column > index; --column) {
        for (size_t row = 0; row < m_rowCount; ++row)
            set(column, row, placeAt(column - 1, row));
    }
    setColumnAtIndex(index, members);
}

void HXKMatrix::insertRowAtIndex(size_t index, const Places& members)
{
    transpose().insertColumnAtIndex(index, members);
    transpose();
}

void HXKMatrix::exchangeMembers(size_t column, size_t row, size_t otherColumn, size_t otherRow)
{
    // Places are exchanged rather than values, so an empty one stays empty in its new position.
    const Place first = placeAt(column, row);
    set(column, row, placeAt(otherColumn, otherRow));
    set(otherColumn, otherRow, first);
}

void HXKMatrix::multiplyByNumber(double factor)
{
    // Empty places become stored numbers: with a default of 3 and a factor of 2 they hold 6, while
    // the default remains 3.
    for (size_t index = 0; index < count(); ++index)
        setAtIndex(index, (*this)[index] * factor);
}

void HXKMatrix::performGivensRotationOnRows(size_t first, size_t second, double cosine, double sine)
{
    for (size_t column = 0; column < m_columnCount; ++column) {
        // Both members are read before either is written. For a = 3, b = 4, cosine 0.6 and sine
        // 0.8, the first becomes 5 and the second 0.
        const double a = at(column, first);
        const double b = at(column, second);
        set(column, first, a * cosine + b * sine);
        set(column, second, b * cosine - a * sine);
    }
}

HXKMatrix& HXKMatrix::transpose()
{
    Places members;
    members.reserve(count());
    // Reading row by row yields the column order of the result. Empty places stay empty, and
    // members beyond count() are dropped.
    for (size_t row = 0; row < m_rowCount; ++row) {
        for (size_t column = 0; column < m_columnCount; ++column)
            members.push_back(placeAt(column, row));
    }
    m_members = std::move(members);
    std::swap(m_columnCount, m_rowCount);
    return *this;
}

HXKMatrix HXKMatrix::reshaped(size_t columns, size_t rows) const
{
    Places members = m_members;
    // Cut to the old count as well, so that members left over from shrinking don't surface in a
    // larger shape.
    members.resize(std::min(columns * rows, count()));
    return {columns, rows, std::move(members)};
}

HXKMatrix HXKMatrix::byDeletingColumn(size_t column) const
{
    // columns() reads values, so in the result empty places have turned into the default member.
    // Deleting the only column leaves a matrix of 0x0.
    std::vector<Line> kept = columns();
    if (column < kept.size())
        kept.erase(kept.begin() + ptrdiff_t(column));
    return withColumns(kept);
}

HXKMatrix HXKMatrix::byDeletingRow(size_t row) const
{
    return HXKMatrix(*this).transpose().byDeletingColumn(row).transpose();
}

std::optional<HXKMatrix> HXKMatrix::byMultiplyingWithMatrix(const HXKMatrix& other) const
{
    if (m_columnCount != other.m_rowCount)
        return std::nullopt;
    HXKMatrix product(other.m_columnCount, m_rowCount);
    for (size_t column = 0; column < other.m_columnCount; ++column) {
        for (size_t row = 0; row < m_rowCount; ++row) {
            double sum = 0;
            for (size_t k = 0; k < m_columnCount; ++k)
                sum += at(k, row) * other.at(column, k);
            product.set(column, row, sum);
        }
    }
    return product;
}

std::optional<HXKMatrix> HXKMatrix::byMultiplyingWithVector3D(HXKVector3D vector) const
{
    return byMultiplyingWithMatrix(withVector3D(vector));
}

std::optional<double> HXKMatrix::determinant() const
{
    if (!isSquare())
        return std::nullopt;
    double sum = 0;
    // Expands along row 0. The columns (1,2) and (3,4) give 1 * 4 + 3 * -2 = -2.
    for (size_t column = 0; column < m_columnCount; ++column)
        sum += at(column, 0) * *cofactorAt(column, 0);
    return sum;
}

std::optional<double> HXKMatrix::cofactorAt(size_t column, size_t row) const
{
    if (!isSquare())
        return std::nullopt;
    // Nothing is left of a single member, and its cofactor must be 1 for the inverse to come out right.
    const double minor = m_rowCount == 1 ? 1 : byDeletingColumn(column).byDeletingRow(row).determinant().value_or(0);
    return (column + row) % 2 == 0 ? minor : -minor;
}

std::optional<HXKMatrix> HXKMatrix::cofactorMatrix() const
{
    if (!isSquare())
        return std::nullopt;
    HXKMatrix cofactors(m_columnCount, m_rowCount);
    for (size_t index = 0; index < count(); ++index)
        cofactors.setAtIndex(index, cofactorAt(index / m_rowCount, index % m_rowCount));
    return cofactors;
}

std::optional<HXKMatrix> HXKMatrix::adjointMatrix() const
{
    auto matrix = cofactorMatrix();
    if (matrix)
        matrix->transpose();
    return matrix;
}

std::optional<HXKMatrix> HXKMatrix::inverseMatrix() const
{
    auto matrix = adjointMatrix();
    // An adjoint exists only for a square matrix, so the determinant has a value here. For the
    // columns (1,2) and (3,4) the adjoint 4, -2, -3, 1 times -1/2 gives -2, 1, 1.5, -0.5.
    if (matrix)
        matrix->multiplyByNumber(1 / *determinant());
    return matrix;
}

Transform3D HXKMatrix::transform3DValue() const
{
    if (m_columnCount < 3 || m_rowCount < 3)
        return {};
    HXKMatrix full = *this;
    if (m_columnCount == 3 || m_rowCount == 3) {
        // The inserted line must read as 0, and so will places that were empty before.
        full.setDefaultMember(0);
        // Moves the third column, which holds the translation of a plane mapping, to the fourth,
        // where Transform3D keeps it. Depth then maps to itself through the 1 set below.
        if (m_columnCount == 3)
            full.insertColumnAtIndex(kDepth);
        if (m_rowCount == 3)
            full.insertRowAtIndex(kDepth);
        full.set(kDepth, kDepth, 1);
    }
    TransformFields fields;
    for (size_t index = 0; index < fields.size(); ++index)
        fields[index] = float(full[index]);
    return std::bit_cast<Transform3D>(fields);
}

HXKVector3D HXKMatrix::vector3DValue() const
{
    // Members past the end give 0, not the default member.
    const auto member = [this](size_t index) { return index < count() ? float((*this)[index]) : 0; };
    return {member(0), member(1), member(2)};
}

bool HXKMatrix::operator==(const HXKMatrix& other) const
{
    return m_columnCount == other.m_columnCount && m_rowCount == other.m_rowCount && allMembers() == other.allMembers();
}

size_t HXKMatrix::hash() const
{
    const Line members = allMembers();
    // Hashes the values that equality compares, so equal matrices agree even if one has empty
    // places. The rotation keeps shapes apart: 2x3 starts from 131075, 3x2 from 196610.
    return std::rotl(uint32_t(m_columnCount), 16) ^ m_rowCount ^ qHashRange(members.begin(), members.end());
}

QString HXKMatrix::description() const
{
    QString text = formatText("<HXKMatrix %lux%lu>[\n", m_columnCount, m_rowCount);
    for (const Line& row : rows()) {
        QStringList members;
        for (const double member : row)
            members.append(QString::number(member, 'g', 16));
        text += members.join(", ") + '\n';
    }
    return text + ']';
}

} // namespace lumora
