#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

// A golden transcript, kept in tests/transcripts: a scenario's entries (NAME.input), its
// command-line options (NAME.options, such as --lang=en; empty for none), everything the
// program writes for them (NAME.expected), the screen of the same run typed at a terminal
// (NAME.echoed), the exit status (NAME.status) and every entry the program judged, as it
// reports them (NAME.verdicts).
struct Transcript {
    std::string name;

    std::string input() const { return read(".input"); }
    std::string expected() const { return read(".expected"); }
    // The same run with the entries echoed where they were typed, line by line.
    std::string echoed() const { return read(".echoed"); }
    std::string verdicts() const { return read(".verdicts"); }
    int exit_status() const { return std::stoi(read(".status")); }
    std::vector<std::string> options() const
    {
        std::istringstream words(read(".options"));
        std::vector<std::string> found;
        for (std::string word; words >> word;) found.push_back(word);
        return found;
    }

    // With C2_UPDATE_TRANSCRIPTS set, the tests write what came instead of comparing it
    // (scripts/update-transcripts.sh).
    static bool updating() { return std::getenv("C2_UPDATE_TRANSCRIPTS") != nullptr; }
    void update(const char* kind, const std::string& content) const
    {
        std::ofstream(path(kind), std::ios::binary) << content;
    }

private:
    std::string path(const char* kind) const { return std::string(C2_TRANSCRIPTS) + "/" + name + kind; }
    // A file that is missing is an error, never an empty expectation.
    std::string read(const char* kind) const
    {
        std::ifstream file(path(kind), std::ios::binary);
        if (!file) throw std::runtime_error("the golden transcript lacks its file " + path(kind));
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
