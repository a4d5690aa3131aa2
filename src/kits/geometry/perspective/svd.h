// Solves linear systems by a one-sided Jacobi singular value decomposition, which copes with singular ones.
#pragma once

#include "kits/geometry/matrix.h"

namespace lumora {

// Works on the rows of `m`, and returns the singular values W as one column, in descending order.
//
// With `v`, that becomes orthogonal, the rows of `m` become orthonormal, and V * M (before) = diag(W) * M (after).
// `rowsToNormalize` is the number of columns unless given, and never more.
HXKMatrix jacobiSVDForMatrix(HXKMatrix& m, HXKMatrix* v = nullptr, std::optional<size_t> rowsToNormalize = {});

// Given the decomposition (w, u, v) of the transpose of A, the least-squares solution of A * x = b that has the
// smallest norm. Each column of `b` gives one column of the result.
HXKMatrix singleValueBackSubstitution(const HXKMatrix& w, const HXKMatrix& u, const HXKMatrix& v, const HXKMatrix& b);

} // namespace lumora
