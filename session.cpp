#include "session.h"

#include "exercise/measurements.h"
#include "exercise/result_questions.h"

int run_session(console::Dialogue& dialogue)
{
    using console::Text;
    try {
        dialogue.began();
        dialogue.show(Text::title);
        dialogue.show(Text::version);
        dialogue.show(Text::credit);
        const exercise::Measurements readings = exercise::read_measurements(dialogue);
        exercise::run_results(dialogue, readings);
    } catch (const console::InputEnded&) {
        return 1;
    }
    dialogue.show(Text::press_any_key);
    dialogue.wait_for_key();
    return 0;
}
