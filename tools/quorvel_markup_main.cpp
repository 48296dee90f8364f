// quorvel-markup: converts Creole markup from a file or standard input with
// one of the engine's output formats and writes the engine's output as it is.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "markup/FormatTable.h"
#include "markup/GrowingConvert.h"
#include "WholeFile.h"

using namespace quorvel::markup;

namespace {

const char Usage[] =
    "usage: quorvel-markup [--format NAME] [--options N] [--font-size N] [--crlf] [-o FILE] [FILE]\n"
    "       quorvel-markup --list-formats\n"
    "       quorvel-markup --help | --version\n"
    "Converts Creole markup read from FILE (or standard input) and writes the result\n"
    "to standard output (or FILE given with -o).\n"
    "  --format NAME    output format (default html; see --list-formats)\n"
    "  --options N      markup option bits, decimal or 0x-hexadecimal (default 0)\n"
    "  --font-size N    font size; 0 or less uses the format's own (default 0)\n"
    "  --crlf           end lines with CR LF instead of LF\n"
    "  -o FILE          write to FILE instead of standard output\n"
    "  --max-output SIZE\n"
    "                   fail (exit 1) rather than write more than SIZE bytes; SIZE may\n"
    "                   end in K, M or G (binary units). Default: 32 times the input,\n"
    "                   at least 16M\n"
    "  --list-formats   list the output formats and exit\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n";

// Returns exit status 2, which sets command-line mistakes apart from the status 1 of file and
// conversion failures.
int UsageError(const std::string& message)
{
    std::fprintf(stderr, "quorvel-markup: %s\n%s", message.c_str(), Usage);
    return 2;
}

// Parses a whole decimal or 0x-hexadecimal number into [min, max].
bool ParseNumber(const char* text, long long min, long long max, long long* value)
{
    if (!text || !*text)
        return false;
    // Only a 0x or 0X prefix selects base 16, and a leading 0 alone stays decimal, so 010 is ten.
    const bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* digits = hex ? text + 2 : text;
    // Rejects an empty number after the prefix, an explicit plus sign and a negative hexadecimal
    // value such as 0x-1. A decimal minus sign stays allowed for --font-size.
    if (!*digits || *digits == '+' || (hex && *digits == '-'))
        return false;
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(digits, &end, hex ? 16 : 10);
    // errno catches values beyond long long, and the end check rejects trailing text, so 12px
    // fails rather than reading as 12.
    if (errno != 0 || *end != '\0' || parsed < min || parsed > max)
        return false;
    *value = parsed;
    return true;
}

// Parses a whole decimal number of bytes with an optional K, M or G suffix
// (binary units) into [1, max].
bool ParseSize(const char* text, long long max, long long* value)
{
    if (!text || *text < '0' || *text > '9')
        return false;
    errno = 0;
    char* end = nullptr;
    long long parsed = std::strtoll(text, &end, 10);
    if (errno != 0)
        return false;
    int shift = 0;
    switch (*end) {
    case '\0': break;
    case 'k': case 'K': shift = 10; break;
    case 'm': case 'M': shift = 20; break;
    case 'g': case 'G': shift = 30; break;
    default: return false;
    }
    // A suffix must be the last character, so 4KB is rejected.
    if (shift && *++end != '\0')
        return false;
    // Comparing against max shifted right keeps the shift from overflowing. With max INT32_MAX and
    // G, max >> 30 is 1, so 1G (1073741824) passes and 2G fails.
    if (parsed > (max >> shift))
        return false;
    parsed <<= shift;
    // Rejects 0 and 0K, so any ceiling given is at least one byte.
    if (parsed < 1)
        return false;
    *value = parsed;
    return true;
}

// Reports whatever errno holds, so callers must keep errno from the failing call.
int FileError(const char* name)
{
    std::fprintf(stderr, "quorvel-markup: %s: %s\n", name, std::strerror(errno));
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* formatName = "html";
    long long options = 0;
    long long fontSize = 0;
    long long maxOutput = 0;  // 0: the default ceiling for the input's size
    const char* lineEnd = "\n";
    const char* outputName = nullptr;
    const char* inputName = nullptr;

    // Arguments are handled in order, so a value option given twice keeps its last value. --help,
    // --version and --list-formats exit at once without checking the arguments after them.
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        const bool hasValue = k + 1 < argc;
        if (arg == "--help") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("quorvel-markup %s\n", QUORVEL_MARKUP_VERSION);
            return 0;
        }
        if (arg == "--list-formats") {
            for (size_t f = 0; f < MarkupFormatCount; ++f)
                std::printf("%s\n", MarkupFormatTable[f].name);
            return 0;
        }
        if (arg == "--crlf") {
            lineEnd = "\r\n";
        } else if (arg == "--format" || arg == "--options" || arg == "--font-size" ||
                   arg == "--max-output" || arg == "-o") {
            // The value is always the next argument, even one starting with a dash, so -o --crlf
            // writes to a file named --crlf.
            if (!hasValue)
                return UsageError("option " + arg + " needs a value");
            const char* value = argv[++k];
            if (arg == "--format") {
                formatName = value;
            } else if (arg == "--options") {
                if (!ParseNumber(value, 0, UINT32_MAX, &options))
                    return UsageError(std::string("invalid --options value: ") + value);
            } else if (arg == "--font-size") {
                if (!ParseNumber(value, INT32_MIN, INT32_MAX, &fontSize))
                    return UsageError(std::string("invalid --font-size value: ") + value);
            } else if (arg == "--max-output") {
                if (!ParseSize(value, INT32_MAX, &maxOutput))
                    return UsageError(std::string("invalid --max-output value: ") + value);
            } else {
                outputName = value;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            return UsageError("unknown option: " + arg);
        } else if (inputName) {
            return UsageError("more than one input file: " + arg);
        } else {
            inputName = argv[k];
        }
    }

    const OutputFormat* format = FindOutputFormat(formatName);
    if (!format)
        return UsageError(std::string("unknown format: ") + formatName);

    WholeInput input;
    if (inputName) {
        const int fd = ::open(inputName, O_RDONLY);
        if (fd < 0)
            return FileError(inputName);
        const bool ok = input.Read(fd);
        // close may change errno, so the read's errno is kept for FileError.
        const int savedErrno = errno;
        ::close(fd);
        errno = savedErrno;
        if (!ok)
            return FileError(inputName);
    } else if (!input.Read(STDIN_FILENO)) {
        return FileError("standard input");
    }

    const std::string_view text = input.Text();
    // ParseSize never yields 0, so 0 here means --max-output was absent.
    const int64_t ceiling = maxOutput > 0 ? maxOutput : DefaultOutputCeiling(int64_t(text.size()));
    const GrowingConversion conversion =
        GrowingConvert(text, uint32_t(options), lineEnd, format, int32_t(fontSize),
                       OrdinaryFirstBufferSize(int64_t(text.size())), ceiling);
    // An output over the ceiling gets its own message naming the limit, and any other non-OK
    // result is reported by its number.
    if (conversion.result == MarkupOutputTooLarge) {
        std::fprintf(stderr,
                     "quorvel-markup: output too large: more than %lld bytes (see --max-output)\n",
                     static_cast<long long>(ceiling));
        return 1;
    }
    if (conversion.result != MarkupOk) {
        std::fprintf(stderr, "quorvel-markup: conversion failed with result %d\n",
                     int(conversion.result));
        return 1;
    }

    int out = STDOUT_FILENO;
    if (outputName) {
        // The file is opened only after conversion succeeds, so a failed conversion leaves an
        // existing file untruncated. The 0666 mode is reduced by the umask.
        out = ::open(outputName, O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (out < 0)
            return FileError(outputName);
    }
    const bool written = WriteWhole(out, conversion.text());
    const int writeErrno = errno;
    // Standard output is never closed here. Only a file opened with -o is closed, so a close
    // failure on it is reported too.
    const bool closed = outputName ? ::close(out) == 0 : true;
    if (!written || !closed) {
        // When the write succeeded but close failed, FileError reports the errno from close.
        if (!written)
            errno = writeErrno;
        return FileError(outputName ? outputName : "standard output");
    }
    return 0;
}
