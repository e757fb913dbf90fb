#include "exercise/result_questions.h"

#include <array>
#include <optional>

#include "exercise/answer_check.h"
#include "exercise/expected_values.h"
#include "exercise/limits.h"

namespace exercise {

namespace {

using console::Quantity;
using console::Text;

// The readings and every answer accepted so far, by quantity: each stage computes its
// expected value from these, never from the program's own earlier values.
class Known {
public:
    explicit Known(const Measurements& readings)
    {
        (*this)[Quantity::U] = readings.U;
        (*this)[Quantity::Theta_d] = readings.Theta_d;
        (*this)[Quantity::Theta_alfa] = readings.Theta_alfa;
        (*this)[Quantity::Theta_beta] = readings.Theta_beta;
    }
    float& operator[](Quantity q) { return values_[static_cast<std::size_t>(q)]; }
    float operator[](Quantity q) const { return values_[static_cast<std::size_t>(q)]; }

private:
    std::array<float, console::quantity_count> values_{};
};

// One of the eight results: how it is asked, computed and judged.
struct ResultStage {
    Quantity quantity;
    std::optional<Text> opening;  // written once, before the first label
    Text label;
    Candidates (*expected)(const Known&);
    bool has_alternatives;  // it goes through a sine: radians and grads are recognised
    double tolerance;
    Text retry_text;
    Text after;  // written once the answer is accepted
};

// A result that no calculator mode changes.
Candidates only(float value) { return {value, value, value}; }

constexpr std::array<ResultStage, 8> result_stages{{
    {Quantity::Lambda_min, Text::ask_Lambda_min, Text::label_Lambda_min,
     [](const Known& k) { return only(lambda_min_expected(k[Quantity::U])); }, false,
     limits::lambda_min_tolerance_pm, Text::wrong_4_places, Text::correct},
    {Quantity::d, Text::ask_d, Text::label_d,
     [](const Known& k) { return d_candidates(k[Quantity::Lambda_min], k[Quantity::Theta_d]); }, true,
     limits::d_tolerance_pm, Text::wrong_4_places, Text::correct_to_lines},
    {Quantity::Lambda_alfa, Text::ask_Lambda_alfa, Text::label_Lambda_alfa,
     [](const Known& k) { return line_candidates(k[Quantity::d], k[Quantity::Theta_alfa]); }, true,
     limits::line_wavelength_tolerance_pm, Text::wrong_4_places, Text::good_ask_Lambda_beta},
    // The text after the K-alpha wavelength asks this question.
    {Quantity::Lambda_beta, std::nullopt, Text::label_Lambda_beta,
     [](const Known& k) { return line_candidates(k[Quantity::d], k[Quantity::Theta_beta]); }, true,
     limits::line_wavelength_tolerance_pm, Text::wrong_4_places, Text::correct_to_fJ},
    {Quantity::EJ_alfa, Text::ask_EJ_alfa, Text::label_EJ_alfa,
     [](const Known& k) { return only(energy_fJ_expected(k[Quantity::Lambda_alfa])); }, false,
     limits::energy_fJ_tolerance, Text::wrong_4_places, Text::good},
    {Quantity::EJ_beta, Text::ask_EJ_beta, Text::label_EJ_beta,
     [](const Known& k) { return only(energy_fJ_expected(k[Quantity::Lambda_beta])); }, false,
     limits::energy_fJ_tolerance, Text::wrong_4_places, Text::very_good_to_eV},
    {Quantity::E_alfa, Text::ask_E_alfa, Text::label_E_alfa,
     [](const Known& k) { return only(energy_eV_expected(k[Quantity::EJ_alfa])); }, false,
     limits::energy_eV_tolerance, Text::wrong_1_eV, Text::correct},
    {Quantity::E_beta, Text::ask_E_beta, Text::label_E_beta,
     [](const Known& k) { return only(energy_eV_expected(k[Quantity::EJ_beta])); }, false,
     limits::energy_eV_tolerance, Text::wrong_1_eV, Text::all_correct},
}};

void ask_element(console::Dialogue& dialogue)
{
    dialogue.show(Text::ask_Z);
    for (;;) {
        const bool right = dialogue.ask_integer(Quantity::Z, Text::label_Z, Text::nl2) == limits::anode_Z;
        dialogue.judged(right, limits::anode_Z);
        if (right) break;
        dialogue.show(Text::Z_hint);
    }
    dialogue.show(Text::bravo);
    dialogue.completed();
}

}  // namespace

void run_results(console::Dialogue& dialogue, const Measurements& readings)
{
    Known known(readings);
    dialogue.show(Text::results_intro);
    for (const ResultStage& stage : result_stages) {
        const Candidates values = stage.expected(known);
        if (stage.opening) dialogue.show(*stage.opening);
        known[stage.quantity] = check_answer(
            dialogue, {.quantity = stage.quantity,
                       .label = stage.label,
                       .expected = values.deg,
                       .tolerance = stage.tolerance,
                       .retry_text = stage.retry_text,
                       .alternatives = stage.has_alternatives ? std::optional<Candidates>(values) : std::nullopt,
                       .negative_rad_is_diagnosed = stage.quantity == Quantity::d});
        dialogue.show(stage.after);
    }
    ask_element(dialogue);
}

}  // namespace exercise
