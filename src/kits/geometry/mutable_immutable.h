// Small values that are configured once and only read afterwards, such as styles:
//
//     struct BoxStyle : HXMutableImmutableObject<BoxStyle> { Color color; float padding = 0; };
//     const auto plain = BoxStyle::create([](BoxStyle& style) { style.padding = 8; });
//     const auto wide = plain.copyAndModify([](BoxStyle& style) { style.padding = 20; });
#pragma once

namespace lumora {

// Copies are the language's own, so they carry every member and are shallow.
template<typename Value>
class HXMutableImmutableObject {
public:
    [[nodiscard]] static Value create(auto&& configure)
    {
        Value value{};
        configure(value);
        return value;
    }

    [[nodiscard]] Value mutableCopy() const { return static_cast<const Value&>(*this); }

    [[nodiscard]] Value copyAndModify(auto&& modify) const
    {
        Value copy = mutableCopy();
        modify(copy);
        return copy;
    }

    bool operator==(const HXMutableImmutableObject&) const = default;
};

} // namespace lumora
