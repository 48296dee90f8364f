// quorvel_md4c_peer FILE -o OUT: md4c's HTML renderer as a whole process, the
// peer quorvel-markup is timed against. Built like md4c's own md2html driver
// (output collected in one buffer that starts at 9/8 of the input and grows
// by half, written at the end), with the same input and output handling as
// quorvel-markup, so that the two processes differ only in their converter.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <md4c-html.h>

#include "WholeFile.h"

namespace {

struct OutputBuffer {
    char* data = nullptr;
    size_t size = 0;
    size_t capacity = 0;
};

void Append(const MD_CHAR* text, MD_SIZE length, void* userdata)
{
    OutputBuffer* out = static_cast<OutputBuffer*>(userdata);
    if (out->size + length > out->capacity) {
        size_t capacity = out->capacity + out->capacity / 2;
        if (capacity < out->size + length)
            capacity = out->size + length;
        char* grown = static_cast<char*>(std::realloc(out->data, capacity));
        if (!grown) {
            std::fputs("quorvel_md4c_peer: out of memory\n", stderr);
            std::exit(1);
        }
        out->data = grown;
        out->capacity = capacity;
    }
    std::memcpy(out->data + out->size, text, length);
    out->size += length;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4 || std::strcmp(argv[2], "-o") != 0) {
        std::fputs("usage: quorvel_md4c_peer FILE -o OUT\n", stderr);
        return 2;
    }
    const int in = ::open(argv[1], O_RDONLY);
    WholeInput input;
    if (in < 0 || !input.Read(in)) {
        std::perror(argv[1]);
        return 1;
    }
    ::close(in);
    const std::string_view text = input.Text();
    OutputBuffer out;
    out.capacity = text.size() + text.size() / 8 + 64;
    out.data = static_cast<char*>(std::malloc(out.capacity));
    if (!out.data || md_html(text.data(), MD_SIZE(text.size()), Append, &out, MD_FLAG_TABLES, 0) != 0) {
        std::fputs("quorvel_md4c_peer: conversion failed\n", stderr);
        return 1;
    }
    const int fd = ::open(argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0 || !WriteWhole(fd, {out.data, out.size}) || ::close(fd) != 0) {
        std::perror(argv[3]);
        return 1;
    }
    std::free(out.data);
    return 0;
}
