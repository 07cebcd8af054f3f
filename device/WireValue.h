// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <type_traits>

// Flags that travel as numbers are enums with their wire values. These are the one place where
// they turn into numbers and back. A number that is none of the enum's values is kept as it came,
// so that writing it back sends the same number; readers decide what such a number means.
template <typename E>
concept WireEnum = std::is_enum_v<E> && std::is_same_v<std::underlying_type_t<E>, int32_t>;

template <WireEnum E> constexpr int32_t WireValue(E value)
{
    return static_cast<int32_t>(value);
}

constexpr int32_t WireValue(int32_t value)
{
    return value;
}

template <typename T>
requires WireEnum<T> || std::is_same_v<T, int32_t>
constexpr T FromWire(int32_t value)
{
    return static_cast<T>(value);
}

// Reads and writes one member of S as its wire number, whether the member is a plain number or a
// flag enum, so that a table of fields can hold both.
template <typename S> struct WireAccess
{
    int32_t (*get)(const S&) = nullptr;
    void (*set)(S&, int32_t) = nullptr;
};

template <auto Member> struct WireMember;

template <typename S, typename T, T S::*Member> struct WireMember<Member>
{
    using Struct = S;
    static constexpr int32_t Get(const S& s) { return WireValue(s.*Member); }
    static constexpr void Set(S& s, int32_t value) { s.*Member = FromWire<T>(value); }
};

// The accessor for one member, e.g. Wire<&CameraInfo::dhcp>().
template <auto Member> constexpr auto Wire()
{
    return WireAccess<typename WireMember<Member>::Struct>{&WireMember<Member>::Get,
                                                           &WireMember<Member>::Set};
}
