#pragma once

#include <string_view>

#include "console/quantity.h"

namespace console {

// How an entry was judged: a reading accepted, a result (or the atomic number) right or wrong.
enum class Verdict { accepted, correct, wrong };

std::string_view verdict_name(Verdict verdict);

// What explains a wrong result, where the program can tell: a calculator left in radians
// or in grads.
enum class Diagnosis { rad, grad };

std::string_view diagnosis_name(Diagnosis diagnosis);

// What happened in the run, as the program itself knows it: a page built around the
// program (the browser edition) follows the exercise through these, never by reading the
// transcript. Quantities are named by their ids (quantity_name).
class Events {
public:
    virtual ~Events() = default;
    // False where nobody follows: the dialogue then spends nothing on reporting.
    virtual bool listening() const { return true; }
    // The run begins; these are the quantities it will ask for, in order.
    virtual void began(const decltype(quantity_names)& quantities) = 0;
    // A question's label has been written: `label` is the label without its " = ".
    virtual void asked(Quantity quantity, std::string_view label) = 0;
    // The question is asked again: `complaint` is what the program wrote about the entry
    // before it, in UTF-8, as written (line ends included).
    virtual void refused(Quantity quantity, std::string_view complaint) = 0;
    // A numeric entry has been judged. `entry` is the number as it was typed; `expected` is
    // the value the program compared it with, empty for a reading.
    virtual void judged(Quantity quantity, std::string_view entry, Verdict verdict, std::string_view expected) = 0;
    // The wrong result just judged came from a calculator in this mode.
    virtual void diagnosed(Quantity quantity, Diagnosis diagnosis) = 0;
    // The congratulation has been written: the exercise is complete.
    virtual void completed() = 0;
};

// Events nobody follows: the console editions'.
Events& no_events();

}  // namespace console
