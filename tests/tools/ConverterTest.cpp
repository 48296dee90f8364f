// quorvel-markup, run as a separate process on files in a temporary folder.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "markup/FormatTable.h"
#include "markup/GrowingConvert.h"

using namespace quorvel::markup;

namespace {

namespace fs = std::filesystem;

// exitCode stays -1 when the process did not exit normally, for example when a signal ended it;
// out and err hold the whole of stdout and stderr.
struct ProcessRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Binary mode, so CRLF pairs and NUL bytes come back exactly as the converter wrote them.
std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream data;
    data << file.rdbuf();
    return data.str();
}

void WriteFile(const fs::path& path, const std::string& data)
{
    std::ofstream(path, std::ios::binary) << data;
}

// Wraps the text in single quotes for the shell. Each embedded quote closes the quoting, adds an
// escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class Converter : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name keep concurrent runs and separate tests apart; remove_all
        // clears anything left by an earlier run that did not tear down.
        dir = fs::temp_directory_path() /
              ("quorvel-converter-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the converter with args, feeding stdin from a file (or, with
    // throughPipe, from a pipe, which cannot be mapped).
    ProcessRun Convert(const std::vector<std::string>& args, const std::string& stdinData = "",
                       bool throughPipe = false)
    {
        // The stdin file is written even when empty, so both the redirect and the cat pipeline
        // always have a file to read.
        WriteFile(dir / "stdin", stdinData);
        std::string command = Quote(QUORVEL_MARKUP_BINARY);
        // In pipe mode cat feeds the binary, so its standard input is a pipe rather than a regular
        // file.
        if (throughPipe)
            command = "cat " + Quote((dir / "stdin").string()) + " | " + command;
        for (const std::string& arg : args)
            command += " " + Quote(arg);
        if (!throughPipe)
            command += " < " + Quote((dir / "stdin").string());
        command += " > " + Quote((dir / "stdout").string()) +
                   " 2> " + Quote((dir / "stderr").string());
        // std::system returns a wait status; WIFEXITED and WEXITSTATUS decode it, and a process
        // that ended another way is reported as -1.
        const int status = std::system(command.c_str());
        ProcessRun run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = ReadFile(dir / "stdout");
        run.err = ReadFile(dir / "stderr");
        return run;
    }

    fs::path dir;
};

// Runs the same conversion in-process as the reference output. The command-line tests compare
// against it, so they check how arguments reach the engine rather than the markup rules, and it
// also expects MarkupOk.
std::string Engine(const std::string& input, uint32_t options, const char* lineEnd,
                   const OutputFormat* format, int32_t fontSize)
{
    const GrowingConversion c = GrowingConvert(input, options, lineEnd, format, fontSize);
    EXPECT_EQ(c.result, MarkupOk);
    return std::string(c.text());
}

// Several markup constructs with CRLF line ends, shared by the tests that only compare the
// binary's output with the engine's.
const char samplePage[] =
    "= Title\r\n* a **b**\r\n# c\r\n|x|y|\r\n{{{\r\npre\r\n}}}\r\n[[Link|text]] {{i.png}}\r\n";

TEST_F(Converter, ReadsStandardInputAndWritesUntrimmedHtml)
{
    const ProcessRun run = Convert({}, "Hello world");
    EXPECT_EQ(run.exitCode, 0);
    // With no arguments the output keeps the html/body frame and a final newline; nothing is
    // trimmed.
    EXPECT_EQ(run.out, "<html>\n<body>\n<p>Hello world</p>\n</body>\n</html>\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(Converter, ReadsAFileAndWritesAFile)
{
    WriteFile(dir / "page.txt", samplePage);
    const ProcessRun run = Convert({"-o", (dir / "page.html").string(), (dir / "page.txt").string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    // Options 0, "\n", HTML and font size 0 are what the binary uses when no flags are given.
    EXPECT_EQ(ReadFile(dir / "page.html"), Engine(samplePage, 0, "\n", HtmlOutputFormat(), 0));
}

TEST_F(Converter, PassesOptionsFontSizeLineEndAndFormat)
{
    struct Case {
        std::vector<std::string> args;
        uint32_t options;
        const char* lineEnd;
        const char* format;
        int32_t fontSize;
    };
    // Hex with 0x or 0X and plain decimal are both accepted for --options. A negative font size
    // passes through, and with a repeated --format the last one wins.
    const Case cases[] = {
        {{"--crlf"}, 0, "\r\n", "html", 0},
        {{"--options", "0x1"}, OptNoFrame, "\n", "html", 0},
        {{"--options", "1"}, OptNoFrame, "\n", "html", 0},
        {{"--options", "0X200018"}, 0x200018, "\n", "html", 0},
        {{"--options", "24", "--font-size", "12"}, 24, "\n", "html", 12},
        {{"--font-size", "-3"}, 0, "\n", "html", -3},
        {{"--format", "text", "--crlf"}, 0, "\r\n", "text", 0},
        {{"--format", "html", "--format", "text"}, 0, "\n", "text", 0},
    };
    for (const Case& c : cases) {
        const ProcessRun run = Convert(c.args, samplePage);
        EXPECT_EQ(run.exitCode, 0) << c.args[0];
        EXPECT_EQ(run.out, Engine(samplePage, c.options, c.lineEnd, FindOutputFormat(c.format),
                                  c.fontSize))
            << testing::PrintToString(c.args);
    }
}

TEST_F(Converter, ListsEveryFormatItKnows)
{
    const ProcessRun run = Convert({"--list-formats"});
    EXPECT_EQ(run.exitCode, 0);
    std::string expected;
    // The listing is the format table's names in table order, one per line.
    for (size_t k = 0; k < MarkupFormatCount; ++k)
        expected += std::string(MarkupFormatTable[k].name) + "\n";
    EXPECT_EQ(run.out, expected);
    EXPECT_NE(run.out.find("html\n"), std::string::npos);
    EXPECT_NE(run.out.find("text\n"), std::string::npos);
    // Every listed name must also be accepted by --format.
    for (size_t k = 0; k < MarkupFormatCount; ++k) {
        const ProcessRun each = Convert({"--format", MarkupFormatTable[k].name}, samplePage);
        EXPECT_EQ(each.exitCode, 0) << MarkupFormatTable[k].name;
    }
}

TEST_F(Converter, HelpGoesToStandardOutput)
{
    const ProcessRun run = Convert({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    // rfind with position 0 is a starts-with check; only the first usage line is fixed, and
    // anything after it may vary.
    EXPECT_EQ(run.out.rfind("usage: quorvel-markup [--format NAME] [--options N] [--font-size N] "
                            "[--crlf] [-o FILE] [FILE]\n", 0),
              0u);
    EXPECT_EQ(run.err, "");
}

TEST_F(Converter, VersionGoesToStandardOutput)
{
    const ProcessRun run = Convert({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "quorvel-markup 1.1.6\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(Converter, UsageErrorsExitWithTwo)
{
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each case must fail before any conversion. 0x100000000 is one past the 32-bit range, the
    // font size overflows an int, and a second file name is reported by name. --max-output rejects
    // zero, negatives and unknown suffixes, and also rejects 2G, while 4K, 1m and 1M pass in later
    // tests.
    const Case cases[] = {
        {{"--format", "nope"}, "quorvel-markup: unknown format: nope\n"},
        {{"--format"}, "quorvel-markup: option --format needs a value\n"},
        {{"--options", "12x"}, "quorvel-markup: invalid --options value: 12x\n"},
        {{"--options", "-1"}, "quorvel-markup: invalid --options value: -1\n"},
        {{"--options", "0x100000000"}, "quorvel-markup: invalid --options value: 0x100000000\n"},
        {{"--font-size", "big"}, "quorvel-markup: invalid --font-size value: big\n"},
        {{"--font-size", "99999999999"}, "quorvel-markup: invalid --font-size value: 99999999999\n"},
        {{"--bogus"}, "quorvel-markup: unknown option: --bogus\n"},
        {{"a.txt", "b.txt"}, "quorvel-markup: more than one input file: b.txt\n"},
        {{"--max-output"}, "quorvel-markup: option --max-output needs a value\n"},
        {{"--max-output", "0"}, "quorvel-markup: invalid --max-output value: 0\n"},
        {{"--max-output", "-5"}, "quorvel-markup: invalid --max-output value: -5\n"},
        {{"--max-output", "12x"}, "quorvel-markup: invalid --max-output value: 12x\n"},
        {{"--max-output", "1KB"}, "quorvel-markup: invalid --max-output value: 1KB\n"},
        {{"--max-output", "M"}, "quorvel-markup: invalid --max-output value: M\n"},
        {{"--max-output", "2G"}, "quorvel-markup: invalid --max-output value: 2G\n"},
    };
    for (const Case& c : cases) {
        const ProcessRun run = Convert(c.args, "x");
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_EQ(run.out, "");
        // The error message must be followed directly by the usage text on stderr, and nothing may
        // reach stdout.
        EXPECT_EQ(run.err.rfind(std::string(c.message) + "usage: quorvel-markup", 0), 0u) << run.err;
    }
}

TEST_F(Converter, FileErrorsExitWithOneNamingTheFile)
{
    const std::string missing = (dir / "missing.txt").string();
    // File errors exit with 1, not 2, and print the path followed by the system's error text.
    const ProcessRun unreadable = Convert({missing});
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_EQ(unreadable.err, "quorvel-markup: " + missing + ": No such file or directory\n");

    const std::string folder = dir.string();
    const ProcessRun isFolder = Convert({folder});
    EXPECT_EQ(isFolder.exitCode, 1);
    EXPECT_EQ(isFolder.err, "quorvel-markup: " + folder + ": Is a directory\n");

    // The output folder does not exist, so opening -o fails even though the input "x" converts.
    const std::string unwritable = (dir / "no" / "such" / "out.html").string();
    const ProcessRun cannotWrite = Convert({"-o", unwritable}, "x");
    EXPECT_EQ(cannotWrite.exitCode, 1);
    EXPECT_EQ(cannotWrite.err, "quorvel-markup: " + unwritable + ": No such file or directory\n");
}

TEST_F(Converter, ConvertsBinaryInputByteForByte)
{
    // The input holds all 256 byte values including NUL, then a CRLF, bold markup and a two-byte
    // UTF-8 sequence. Byte-for-byte equality with the engine shows that reading and writing alter
    // none of these bytes.
    std::string input;
    for (int k = 0; k < 256; ++k)
        input += char(k);
    input += "\r\n**b** \xC3\xA9";
    const ProcessRun run = Convert({"--options", "0x1"}, input);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, Engine(input, OptNoFrame, "\n", HtmlOutputFormat(), 0));
}

TEST_F(Converter, ReadsAPipeLongerThanItsFirstReadBuffer)
{
    std::string input;
    // More than 300000 bytes, so reading the pipe needs more than one read call; the run from a
    // file must give the same output.
    for (int k = 0; input.size() < 300000; ++k)
        input += "* item " + std::to_string(k) + " with [[Link" + std::to_string(k) + "]]\r\n";
    const ProcessRun piped = Convert({}, input, true);
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(piped.out, Engine(input, 0, "\n", HtmlOutputFormat(), 0));
    const ProcessRun mapped = Convert({}, input);
    EXPECT_EQ(mapped.out, piped.out);
}

TEST_F(Converter, MaxOutputIsTheLongestOutputWritten)
{
    const std::string html = "<html>\n<body>\n<p>Hello world</p>\n</body>\n</html>\n";
    // A limit equal to the output length passes, while one byte less fails with empty stdout, so
    // oversized output is not written at all.
    const std::string size = std::to_string(html.size());
    const ProcessRun fits = Convert({"--max-output", size}, "Hello world");
    EXPECT_EQ(fits.exitCode, 0);
    EXPECT_EQ(fits.out, html);

    const ProcessRun over = Convert({"--max-output", std::to_string(html.size() - 1)}, "Hello world");
    EXPECT_EQ(over.exitCode, 1);
    EXPECT_EQ(over.out, "");
    EXPECT_EQ(over.err, "quorvel-markup: output too large: more than " +
                            std::to_string(html.size() - 1) + " bytes (see --max-output)\n");

    // An input longer than the limit whose output is longer still.
    const std::string longInput(5000, 'x');
    // 4K means 4096 bytes, as the message shows; 5000 'x' converts to more than that, yet fits
    // under the lowercase 1m.
    const ProcessRun longer = Convert({"--max-output", "4K"}, longInput);
    EXPECT_EQ(longer.exitCode, 1);
    EXPECT_EQ(longer.err,
              "quorvel-markup: output too large: more than 4096 bytes (see --max-output)\n");
    EXPECT_EQ(Convert({"--max-output", "1m"}, longInput).exitCode, 0);
}

// A paragraph of unclosed links: each target runs to the paragraph's end,
// so the output would grow with the square of the input (650 MB here).
TEST_F(Converter, QuadraticOutputStopsAtTheDefaultCeiling)
{
    // 10000 repeats of 13 bytes make 130000 bytes of input. For that size the default ceiling is
    // 16 << 20 = 16777216 bytes, as checked below, far under the quadratic output.
    std::string page;
    for (int k = 0; k < 10000; ++k)
        page += "**[[Page** a ";
    const ProcessRun run = Convert({}, page);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "quorvel-markup: output too large: more than " +
                           std::to_string(DefaultOutputCeiling(int64_t(page.size()))) +
                           " bytes (see --max-output)\n");
    EXPECT_EQ(DefaultOutputCeiling(int64_t(page.size())), int64_t(16) << 20);

    // An explicit --max-output replaces the default ceiling, so the limit reported becomes 1M =
    // 1048576 bytes.
    const ProcessRun bounded = Convert({"--max-output", "1M"}, page);
    EXPECT_EQ(bounded.exitCode, 1);
    EXPECT_EQ(bounded.err,
              "quorvel-markup: output too large: more than 1048576 bytes (see --max-output)\n");
}

}  // namespace
