// A matrix of any shape, addressed by column and then row, whose places may be empty.
#pragma once

#include "kits/geometry/functions.h"

#include <QGenericMatrix>
#include <QString>

#include <functional>
#include <vector>

namespace lumora {

// Members lie column by column, and a linear index counts them in that order.
class HXKMatrix {
public:
    using Place = std::optional<double>;
    using Places = std::vector<Place>;
    using Line = std::vector<double>;

    HXKMatrix() = default;
    HXKMatrix(size_t columns, size_t rows, Places members = {});
    // The lines are joined as they are, so a short one pulls in the members that follow it.
    static HXKMatrix withColumns(const std::vector<Line>&);
    // The rows must be equally long.
    static HXKMatrix withRows(const std::vector<Line>&);
    // Unlike a plain copy, it leaves the default member behind.
    static HXKMatrix withMatrix(const HXKMatrix&);
    // One column.
    static HXKMatrix withVector3D(HXKVector3D);
    // Each row of the transform becomes a column.
    static HXKMatrix withTransform3D(const Transform3D&);
    template<int N>
    static HXKMatrix withSquareMatrix(const QGenericMatrix<N, N, float>& matrix)
    {
        return {N, N, Places(matrix.data(), matrix.data() + N * N)};
    }

    // Growing adds empty places. Shrinking moves nothing: the same members are read in the new shape.
    size_t columnCount() const { return m_columnCount; }
    void setColumnCount(size_t);
    size_t rowCount() const { return m_rowCount; }
    void setRowCount(size_t);
    size_t count() const { return m_columnCount * m_rowCount; }

    // What an empty place reads as.
    double defaultMember() const { return m_defaultMember; }
    void setDefaultMember(double member) { m_defaultMember = member; }
    // Empties every place.
    void resetMatrixToDefault(std::optional<double> newDefault = {});

    double at(size_t column, size_t row) const { return (*this)[column * m_rowCount + row]; }
    double operator[](size_t index) const { return placeAt(index).value_or(m_defaultMember); }
    Place placeAt(size_t column, size_t row) const { return placeAt(column * m_rowCount + row); }
    // Empty when there is no such line.
    Line columnAtIndex(size_t) const;
    Line rowAtIndex(size_t) const;
    std::vector<Line> columns() const;
    std::vector<Line> rows() const;
    Line allMembers() const;
    // Row by row, until `visit` returns false.
    void enumerateMembers(
        const std::function<bool(double member, size_t index, size_t column, size_t row)>& visit) const;

    // All of these grow the matrix as far as they need. What a line does not reach is emptied.
    void set(size_t column, size_t row, Place);
    void setAtIndex(size_t index, Place);
    void setColumnAtIndex(size_t, const Places&);
    void setRowAtIndex(size_t, const Places&);
    void insertColumnAtIndex(size_t, const Places& = {});
    void insertRowAtIndex(size_t, const Places& = {});
    void addColumnWithMembers(const Places& members) { setColumnAtIndex(m_columnCount, members); }
    void addRowWithMembers(const Places& members) { setRowAtIndex(m_rowCount, members); }
    void fillColumn(size_t column, Place member) { setColumnAtIndex(column, Places(m_rowCount, member)); }
    void fillRow(size_t row, Place member) { setRowAtIndex(row, Places(m_columnCount, member)); }
    void exchangeMembers(size_t column, size_t row, size_t otherColumn, size_t otherRow);

    void multiplyByNumber(double);
    void performGivensRotationOnRows(size_t first, size_t second, double cosine, double sine);
    HXKMatrix& transpose();

    // The first members, read in another shape.
    HXKMatrix reshaped(size_t columns, size_t rows) const;
    HXKMatrix byDeletingColumn(size_t) const;
    HXKMatrix byDeletingRow(size_t) const;
    // Nothing when the shapes do not match.
    std::optional<HXKMatrix> byMultiplyingWithMatrix(const HXKMatrix&) const;
    std::optional<HXKMatrix> byMultiplyingWithVector3D(HXKVector3D) const;

    // Nothing unless the matrix is square. They expand by cofactors, which suits small matrices only.
    std::optional<double> determinant() const;
    std::optional<double> cofactorAt(size_t column, size_t row) const;
    std::optional<HXKMatrix> cofactorMatrix() const;
    std::optional<HXKMatrix> adjointMatrix() const;
    // The members are infinite or NaN for a singular matrix.
    std::optional<HXKMatrix> inverseMatrix() const;

    // A matrix with three columns or rows is taken as a mapping of the plane; a smaller one gives the identity.
    Transform3D transform3DValue() const;
    HXKVector3D vector3DValue() const;
    template<int N>
    QGenericMatrix<N, N, float> squareMatrixValue() const
    {
        QGenericMatrix<N, N, float> matrix;
        for (int i = 0; i < N * N; ++i)
            matrix.data()[i] = float((*this)[i]);
        return matrix;
    }

    // Empty places equal the default member.
    bool operator==(const HXKMatrix&) const;
    size_t hash() const;
    QString description() const;

private:
    Place placeAt(size_t index) const;
    void insertEmptyPlace(size_t index);
    bool isSquare() const { return m_columnCount == m_rowCount; }

    size_t m_columnCount = 0;
    size_t m_rowCount = 0;
    double m_defaultMember = 0;
    // There may be fewer or more than count().
    Places m_members;
};

} // namespace lumora
