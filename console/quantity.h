#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace console {

// The quantities the exercise asks for, in the order it asks them. Their names are the
// ids a page and a course platform know them by, whatever a label says in any language.
enum class Quantity {
    U,
    Theta_d,
    Theta_alfa,
    Theta_beta,
    Lambda_min,
    d,
    Lambda_alfa,
    Lambda_beta,
    EJ_alfa,
    EJ_beta,
    E_alfa,
    E_beta,
    Z,
};

inline constexpr std::size_t quantity_count = static_cast<std::size_t>(Quantity::Z) + 1;

inline constexpr std::array<std::string_view, quantity_count> quantity_names{
    "U",      "Theta_d", "Theta_alfa", "Theta_beta", "Lambda_min", "d", "Lambda_alfa",
    "Lambda_beta", "EJ_alfa", "EJ_beta", "E_alfa", "E_beta", "Z",
};

constexpr std::string_view quantity_name(Quantity quantity)
{
    return quantity_names[static_cast<std::size_t>(quantity)];
}

}  // namespace console
