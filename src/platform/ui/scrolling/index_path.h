// The place of a row in a table, or of an item in a collection.
#pragma once

#include <compare>

namespace lumora {

struct IndexPath {
    int section = 0;
    // In a collection view, the item.
    int row = 0;

    auto operator<=>(const IndexPath&) const = default;
};

// Where in the visible area something is scrolled to. Nearest moves as little as will show it.
enum class ScrollPosition { Nearest, Top, Middle, Bottom };

} // namespace lumora
