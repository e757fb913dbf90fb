#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct ProgramRun {
    std::string output;
    std::string errors;  // what it wrote to standard error
    int exit_status = -1;  // -1: killed or did not end in time
};

// Runs the built program in a session of its own (so without a controlling terminal),
// with `input` as its standard input and the given NAME=value settings added to its
// environment, and `arguments` on its command line. A run that has not ended after
// `seconds` is killed.
ProgramRun run_program(const std::string& program, const std::string& input,
                        const std::vector<std::string>& environment = {}, int seconds = 20,
                        const std::vector<std::string>& arguments = {});

}  // namespace testing_support
