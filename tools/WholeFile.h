// Reading a whole input once and writing an output without copies: what the
// command-line converter (and the benchmark's md4c peer, so that the two
// processes compare like with like) use for their files.
#pragma once

#include <string>
#include <string_view>

// The bytes of one input. A regular file is mapped at its size (no copy and
// no growing buffer); a pipe or terminal is read into a buffer that doubles.
class WholeInput {
public:
    WholeInput() = default;
    WholeInput(const WholeInput&) = delete;
    WholeInput& operator=(const WholeInput&) = delete;
    ~WholeInput();

    // Reads all of fd; false with errno set on a read error.
    bool Read(int fd);
    std::string_view Text() const;

private:
    void* mapped_ = nullptr;
    size_t mappedLength_ = 0;
    std::string data_;
};

// Writes all of text to fd with as few system calls as it takes; false with
// errno set on a write error.
bool WriteWhole(int fd, std::string_view text);
