#include "session.h"

#include "exercise/measurements.h"
#include "exercise/result_questions.h"

int run_session(console::dialogue& dialogue)
{
    using console::text;
    try {
        dialogue.show(text::title);
        dialogue.show(text::version);
        dialogue.show(text::credit);
        const exercise::Measurements readings = exercise::read_measurements(dialogue);
        exercise::run_results(dialogue, readings);
    } catch (const console::input_ended&) {
        return 1;
    }
    dialogue.show(text::press_any_key);
    dialogue.wait_for_key();
    return 0;
}
