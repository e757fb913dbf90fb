#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "console/texts.h"

namespace console {

// The quantities the exercise asks for, one line each, in the order it asks them: the id a
// page and a course platform know the quantity by, whatever a label says in any language,
// and the key of its label in the catalogue. The enumerator and its id are one word, so a
// quantity cannot be without an id.
#define C2_QUANTITIES(X)                \
    X(U, Text::label_U)                 \
    X(Theta_d, Text::label_Theta_d)     \
    X(Theta_alfa, Text::label_Theta_alfa) \
    X(Theta_beta, Text::label_Theta_beta) \
    X(Lambda_min, Text::label_Lambda_min) \
    X(d, Text::label_d)                 \
    X(Lambda_alfa, Text::label_Lambda_alfa) \
    X(Lambda_beta, Text::label_Lambda_beta) \
    X(EJ_alfa, Text::label_EJ_alfa)     \
    X(EJ_beta, Text::label_EJ_beta)     \
    X(E_alfa, Text::label_E_alfa)       \
    X(E_beta, Text::label_E_beta)       \
    X(Z, Text::label_Z)

enum class Quantity {
#define C2_QUANTITY_ENUMERATOR(id, label) id,
    C2_QUANTITIES(C2_QUANTITY_ENUMERATOR)
#undef C2_QUANTITY_ENUMERATOR
};

struct QuantityRow {
    Quantity quantity;
    std::string_view id;
    Text label;
};

inline constexpr std::array quantity_table{
#define C2_QUANTITY_ROW(id, label) QuantityRow{Quantity::id, #id, label},
    C2_QUANTITIES(C2_QUANTITY_ROW)
#undef C2_QUANTITY_ROW
};

#undef C2_QUANTITIES

inline constexpr std::size_t quantity_count = quantity_table.size();

constexpr bool rows_in_order_and_named()
{
    for (std::size_t i = 0; i < quantity_count; ++i) {
        if (static_cast<std::size_t>(quantity_table[i].quantity) != i || quantity_table[i].id.empty()) return false;
    }
    return true;
}
static_assert(rows_in_order_and_named(), "each quantity's row is at its enumerator's place and has an id");

// The ids alone, in order: what a page is told at the start of a run.
inline constexpr std::array<std::string_view, quantity_count> quantity_names = [] {
    std::array<std::string_view, quantity_count> names{};
    for (std::size_t i = 0; i < quantity_count; ++i) names[i] = quantity_table[i].id;
    return names;
}();

constexpr std::string_view quantity_name(Quantity quantity)
{
    return quantity_table[static_cast<std::size_t>(quantity)].id;
}

constexpr Text quantity_label(Quantity quantity)
{
    return quantity_table[static_cast<std::size_t>(quantity)].label;
}

}  // namespace console
