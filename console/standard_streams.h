#pragma once

#include <cstdio>

#include "console/bytes.h"

namespace console {

// A C library stream as bytes in: one line at a time, as a terminal hands it over.
class StdioSource final : public ByteSource {
public:
    explicit StdioSource(std::FILE* file) : file_(file) {}
    std::size_t read(char* buffer, std::size_t capacity) override;

private:
    std::FILE* file_;
};

// A C library stream as bytes out.
class StdioSink final : public ByteSink {
public:
    explicit StdioSink(std::FILE* file) : file_(file) {}
    void write(std::string_view bytes) override { std::fwrite(bytes.data(), 1, bytes.size(), file_); }
    void flush() override { std::fflush(file_); }

private:
    std::FILE* file_;
};

}  // namespace console
