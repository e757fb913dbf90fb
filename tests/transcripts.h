#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// A golden transcript: a scenario's entries (NAME.input), everything the program writes
// for them (NAME.expected), and the screen of the same run typed at a terminal
// (NAME.echoed), kept in tests/transcripts.
struct Transcript {
    std::string name;

    std::string input() const { return read(".input"); }
    std::string expected() const { return read(".expected"); }
    // The same run with the entries echoed where they were typed, line by line.
    std::string echoed() const { return read(".echoed"); }
    // A run that reaches the closing prompt ends with 0; one whose input ends first, with 1.
    int exit_status() const
    {
        return expected().ends_with("Naciśnij dowolny klawisz aby zamknąć program. ") ? 0 : 1;
    }

private:
    std::string read(const char* kind) const
    {
        std::ifstream file(std::string(C2_TRANSCRIPTS) + "/" + name + kind, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        return content.str();
    }
};

inline std::vector<Transcript> all_transcripts()
{
    std::vector<Transcript> found;
    for (const auto& file : std::filesystem::directory_iterator(C2_TRANSCRIPTS)) {
        if (file.path().extension() == ".input") found.push_back({file.path().stem().string()});
    }
    std::sort(found.begin(), found.end(), [](const Transcript& a, const Transcript& b) { return a.name < b.name; });
    return found;
}

inline void PrintTo(const Transcript& t, std::ostream* os) { *os << t.name; }

inline std::string transcript_name(const testing::TestParamInfo<Transcript>& p) { return p.param.name; }

}  // namespace testing_support
