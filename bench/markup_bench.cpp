// Speed and memory of the markup engine: a realistic corpus beside md4c,
// the pathological families, and the peak resident memory of one large page.
// Prints its figures and whether each target is met; it asserts nothing.
//
//   quorvel_markup_bench            full run (1 MB and 10 MB inputs)
//   quorvel_markup_bench --quick    the same at 100 kB and 1 MB
//   quorvel_markup_bench --processes
//                                   only the whole-process comparison of
//                                   quorvel-markup and md4c (1 MB and 10 MB)
//   quorvel_markup_bench --peak-rss FILE
//                                   converts FILE once with the growth loop
//                                   and prints the process's peak memory
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>
#include <utility>
#include <unistd.h>

#include "Corpus.h"
#include "Measure.h"
#include "markup/GrowingConvert.h"
#include "markup/MarkupEngine.h"
#ifdef QUORVEL_HAVE_MD4C
#include "Md4cDriver.h"
#endif

using namespace quorvel::markup;

namespace {

// A decimal megabyte, as the printed header states. Rate divides by it.
constexpr double kMB = 1e6;
// Every in-process conversion gets CR LF. CompareWholeProcesses builds its reference with "\n"
// instead, to match the converter's LF output.
constexpr const char* kLineEnd = "\r\n";  // what the wiki passes
// A fixed seed, so each run and each size rebuild the same corpus, and the printed fingerprints
// can be compared between runs.
constexpr uint64_t kCorpusSeed = 20261211;
// Each forked measurement and each --peak-rss child gets this long before it counts as failed or
// timed out.
constexpr int kTimeoutSeconds = 120;

// Targets of the engine.
constexpr double kRealisticMinRate = 150;  // MB/s
// The large pathological input may take at most this many times the small one's processor time.
// With sizes ten times apart, 10 would be exactly linear.
constexpr double kPathologicalMaxRatio = 12;
constexpr double kPathologicalMinRate = 20;  // MB/s
// Peak resident memory after the conversion must stay under this many times the input size. Only
// the realistic corpus is judged on it.
constexpr double kPeakMaxFactor = 6;

// The two input sizes in bytes and their printed labels. Every section of RunBenchmark uses this
// pair.
struct Sizes {
    size_t small;
    size_t large;
    const char* smallName;
    const char* largeName;
};

// MB of input per second, and 0 when no time was measured, so nothing divides by zero. Example:
// 2,000,000 bytes in 0.01 s give 200 MB/s.
double Rate(size_t bytes, double seconds) { return seconds > 0 ? bytes / kMB / seconds : 0; }

const char* Verdict(bool pass) { return pass ? "PASS" : "MISS"; }

// What one child measured on one text. Plain data: it travels through a pipe.
struct TextFigures {
    // -1 stays when no reference conversion ran. MeasureTextsForked treats any value other than
    // MarkupOk as a failure.
    int32_t result = -1;         // of the growth loop (0 expected)
    int32_t outputLength = 0;
    int32_t attempts = 0;        // RenderMarkup calls of one growth loop
    int64_t bufferSize = 0;      // the growth loop's final buffer: sufficient
    bool outputsAgree = false;   // direct call and growth loop wrote the same
    // A fingerprint of the reference output, printed next to the input's, so runs can be compared
    // by eye.
    uint64_t outputFingerprint = 0;
    Timing render;               // RenderMarkup with a sufficient buffer
    Timing growth;               // growth loop from 2 * n + 1024
    // md4c on the Markdown twin of the text, when asked for and built in.
    bool peerMeasured = false;
    int peerResult = -1;
    size_t peerOutputLength = 0;
    Timing peer;
};

// Measures texts whose figures are compared with each other; their runs are
// interleaved (see TimeRounds), and so are md4c's on markdown, when given,
// whose figures go with the first text. All figures stay unset when any text
// fails.
std::vector<TextFigures> MeasureTexts(const std::vector<std::string_view>& texts,
                                      std::string_view markdown = {})
{
    // A reference GrowingConvert per text fixes the expected output and the buffer size that
    // suffices. The first failing text returns at once, leaving later texts with default figures.
    const OutputFormat* html = HtmlOutputFormat();
    std::vector<TextFigures> figures(texts.size());
    std::vector<GrowingConversion> references;
    std::vector<std::unique_ptr<char[]>> buffers;
    for (size_t k = 0; k < texts.size(); ++k) {
        references.push_back(GrowingConvert(texts[k], 0, kLineEnd, html, 0));
        const GrowingConversion& reference = references.back();
        figures[k].result = reference.result;
        if (reference.result != MarkupOk)
            return figures;
        figures[k].outputLength = reference.outputLength;
        figures[k].attempts = reference.attempts;
        figures[k].bufferSize = reference.bufferSize;
        figures[k].outputFingerprint =
            Fingerprint(reference.output, size_t(reference.outputLength));
        figures[k].outputsAgree = true;
        buffers.emplace_back(new char[size_t(reference.bufferSize)]);
        // One buffer of exactly the reference's final size per text. Writing it through makes the
        // first-touch page faults happen here rather than inside the timed renders.
        std::memset(buffers.back().get(), 0, size_t(reference.bufferSize));  // fault pages in
    }

    std::vector<std::function<void()>> renders, growths;
    for (size_t k = 0; k < texts.size(); ++k) {
        // k is captured by value so that each closure keeps its own index. Everything else is
        // captured by reference, which holds because TimeRounds runs the closures before this
        // function returns.
        renders.push_back([&, k] {
            const char* output = nullptr;
            int32_t outputLength = 0, outputChars = 0;
            const int32_t result = RenderMarkup(
                texts[k].data(), int32_t(texts[k].size()), buffers[k].get(),
                int32_t(references[k].bufferSize), 0, kLineEnd, html, 0, &output, &outputLength,
                &outputChars);
            // A differing result, length or byte in any round clears outputsAgree. Nothing sets it
            // back, so a single mismatch still shows.
            if (result != MarkupOk || outputLength != references[k].outputLength ||
                std::memcmp(output, references[k].output, size_t(outputLength)) != 0)
                figures[k].outputsAgree = false;
        });
        growths.push_back([&, k] {
            const GrowingConversion c = GrowingConvert(texts[k], 0, kLineEnd, html, 0);
            // The same check for the growth loop, comparing the whole text with the reference's.
            if (c.result != MarkupOk || c.text() != references[k].text())
                figures[k].outputsAgree = false;
        });
    }
#ifdef QUORVEL_HAVE_MD4C
    std::string md4cOutput;
    if (!markdown.empty()) {
        // Reserved before timing, at twice the Markdown's size, so growth of the string is less
        // likely to fall inside md4c's timed runs.
        md4cOutput.reserve(markdown.size() * 2);
        figures[0].peerMeasured = true;
        // md4c's closure goes last in the render list. It is interleaved with the engine's
        // renders, and its Timing is the last entry of renderTimes.
        renders.push_back([&] {
            figures[0].peerResult = RenderMarkdownWithMd4c(markdown, md4cOutput);
            figures[0].peerOutputLength = md4cOutput.size();
        });
    }
#else
    (void)markdown;
#endif
    // Renders and growth loops are timed in separate calls, so interleaving happens only among
    // runs of the same kind.
    const std::vector<Timing> renderTimes = TimeRounds(renders, 7, 200, 2.0);
    const std::vector<Timing> growthTimes = TimeRounds(growths, 7, 200, 2.0);
    for (size_t k = 0; k < texts.size(); ++k) {
        figures[k].render = renderTimes[k];
        figures[k].growth = growthTimes[k];
    }
    // Set only when md4c was added, taking the entry that follows the texts' own.
    if (figures[0].peerMeasured)
        figures[0].peer = renderTimes.back();
    return figures;
}

void PrintRates(const char* what, size_t bytes, const Timing& t)
{
    // Rates from the best processor time, the best wall time and, in brackets, the median wall
    // time. The milliseconds are the best processor time.
    std::printf("         %-32s cpu %7.1f MB/s  wall %7.1f MB/s (%.1f)  %9.3f ms  [%d runs]\n",
                what, Rate(bytes, t.bestCpu), Rate(bytes, t.best), Rate(bytes, t.median),
                t.bestCpu * 1e3, t.runs);
}

// MeasureTexts in a child process with a time limit.
bool MeasureTextsForked(const std::vector<std::string_view>& texts,
                        std::vector<TextFigures>& figures, std::string_view markdown = {})
{
    std::string raw;
    const bool finished = RunForked(
        [&] {
            const std::vector<TextFigures> f = MeasureTexts(texts, markdown);
            // The figures go back as the raw bytes of the structs. This works because parent and
            // child are the same binary and share the layout.
            return std::string(reinterpret_cast<const char*>(f.data()), f.size() * sizeof f[0]);
        },
        kTimeoutSeconds, raw);
    figures.assign(texts.size(), TextFigures());
    // A timeout, a crash or a message of the wrong length leaves default figures and returns
    // false.
    if (!finished || raw.size() != figures.size() * sizeof figures[0])
        return false;
    std::memcpy(figures.data(), raw.data(), raw.size());
    // The child also reports a failed conversion through result, which is then anything but
    // MarkupOk.
    for (const TextFigures& f : figures)
        if (f.result != MarkupOk)
            return false;
    return true;
}


// --peak-rss FILE: one growth-loop conversion in this fresh process.
int PeakRssMode(const char* path)
{
    // Opened at its end, so tellg gives the size for a single allocation before the read from the
    // start.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return 1;
    }
    std::string text(size_t(file.tellg()), '\0');
    file.seekg(0);
    file.read(text.data(), std::streamsize(text.size()));
    // Peak figures before and after the conversion, so the printed line shows what the process
    // held beforehand as well as the peak.
    const int64_t before = PeakResidentBytes();
    const GrowingConversion c = GrowingConvert(text, 0, kLineEnd, HtmlOutputFormat(), 0);
    const int64_t after = PeakResidentBytes();
    // Fields are printed in this order, separated by spaces. MeasurePeak reads them back in the
    // same order.
    std::printf("%zu %" PRId64 " %" PRId64 " %d %" PRId64 " %d %d\n", text.size(), before, after,
                c.attempts, c.bufferSize, c.result, c.outputLength);
    return 0;
}

struct PeakFigures {
    size_t input = 0;
    int64_t before = 0, after = 0, bufferSize = 0;
    int attempts = 0, result = -1, outputLength = 0;
};

// Writes the text to a temporary file and reruns this program with --peak-rss. The peak then
// belongs to a fresh process and not to the measurements before it.
bool MeasurePeak(const std::string& text, PeakFigures& figures)
{
    char path[] = "/tmp/quorvel-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return false;
    // A short or failed write skips the child altogether.
    bool written = write(fd, text.data(), text.size()) == ssize_t(text.size());
    close(fd);
    std::string output;
    const bool finished = written && RunSelf("--peak-rss", path, kTimeoutSeconds, output);
    // The temporary file is removed whether or not the child finished.
    unlink(path);
    if (!finished)
        return false;
    std::istringstream fields(output);
    fields >> figures.input >> figures.before >> figures.after >> figures.attempts >>
        figures.bufferSize >> figures.result >> figures.outputLength;
    // Fails when any field did not parse or the conversion's result was not MarkupOk.
    return bool(fields) && figures.result == MarkupOk;
}

void PrintPeak(const char* name, const std::string& text, bool isTarget, bool& allPass)
{
    PeakFigures p;
    if (!MeasurePeak(text, p)) {
        std::printf("  %-28s failed or timed out (> %d s)%s\n", name, kTimeoutSeconds,
                    isTarget ? "  MISS" : "");
        if (isTarget)
            allPass = false;
        return;
    }
    // Uses the peak after converting, which includes what the process held before. Example: a 10
    // MB input with a 45 MB peak gives 4.5, under the target of 6.
    const double factor = double(p.after) / double(p.input);
    std::printf("  %-28s input %6.2f MB  peak %7.2f MB = %5.2f x input  (%.2f MB before "
                "converting; %d attempt(s), last buffer %.2f MB)",
                name, p.input / kMB, p.after / kMB, factor, p.before / kMB, p.attempts,
                p.bufferSize / kMB);
    // Only target rows affect allPass. Non-target families print their figures, and their
    // failures, without a MISS.
    if (isTarget) {
        const bool pass = factor < kPeakMaxFactor;
        allPass = allPass && pass;
        std::printf("  target < %.0f x: %s", kPeakMaxFactor, Verdict(pass));
    }
    std::printf("\n");
}

bool WriteTextFile(const std::string& path, std::string_view text)
{
    std::ofstream file(path, std::ios::binary);
    file.write(text.data(), std::streamsize(text.size()));
    // True only when the stream is still good after the write, so failures to open and to write
    // both give false.
    return bool(file);
}

std::string ReadTextFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be read gives an empty string, which fails the byte comparison against a
    // non-empty reference.
    std::ostringstream data;
    data << file.rdbuf();
    return data.str();
}

// quorvel-markup as a user runs it (file in, file out, HTML, LF line ends)
// beside md4c's whole process on the Markdown twin, runs interleaved. The
// target: the converter takes no longer than md4c (time ratio <= 1.0).
// Returns whether the ratio was met; measured tells whether md4c ran.
bool CompareWholeProcesses(const char* sizeName, const RealisticCorpus& corpus, bool& measured)
{
    // Stays false unless md4c is built in and its run is reported.
    measured = false;
    char folder[] = "/tmp/quorvel-bench-process-XXXXXX";
    if (!mkdtemp(folder)) {
        std::printf("  %-6s cannot make a temporary folder  MISS\n", sizeName);
        return false;
    }
    const std::string dir = folder;
    const std::string creolePath = dir + "/page.txt", markdownPath = dir + "/page.md";
    const std::string htmlPath = dir + "/page.html", md4cPath = dir + "/page-md4c.html";
    bool pass = false;
    // When either input cannot be written, nothing is timed and pass stays false. The cleanup
    // below still runs.
    if (WriteTextFile(creolePath, corpus.creole) && WriteTextFile(markdownPath, corpus.markdown)) {
        std::vector<std::vector<std::string>> commands = {
            {QUORVEL_MARKUP_BINARY, creolePath, "-o", htmlPath}};
#ifdef QUORVEL_HAVE_MD4C
        commands.push_back({QUORVEL_MD4C_PEER_BINARY, markdownPath, "-o", md4cPath});
#endif
        std::vector<Timing> t;
        // t holds one Timing per command, in order: t[0] is the converter and t[1] is md4c when it
        // is built.
        const bool exited = TimeProcesses(commands, 7, 40, 4.0, t);
        const GrowingConversion reference =
            GrowingConvert(corpus.creole, 0, "\n", HtmlOutputFormat(), 0);
        // The converter's output file must equal the engine's in-process output byte for byte, and
        // every run must have exited, for pass.
        const bool same = reference.result == MarkupOk && ReadTextFile(htmlPath) == reference.text();
        const size_t n = corpus.creole.size();
        std::printf("  %-6s quorvel-markup page.txt -o page.html%s%s\n", sizeName,
                    same ? " (output byte for byte the engine's)" : "  OUTPUT DIFFERS",
                    exited ? "" : "  A RUN FAILED");
        PrintRates("whole process", n, t[0]);
        pass = same && exited;
#ifdef QUORVEL_HAVE_MD4C
        const size_t mn = corpus.markdown.size();
        measured = true;
        PrintRates("md4c whole process (Markdown)", mn, t[1]);
        // The verdict uses the ratio of best processor times. For example, 40 ms against 50 ms
        // gives 0.80, which is met. The wall ratio, which includes process start, is only printed.
        const double cpuRatio = t[0].bestCpu / t[1].bestCpu;
        const double wallRatio = t[0].best / t[1].best;
        std::printf("           time ratio converter/md4c: cpu %.2f, wall %.2f (target <= 1.0, "
                    "stretch 0.5)  %s\n", cpuRatio, wallRatio, Verdict(cpuRatio <= 1.0));
        pass = pass && cpuRatio <= 1.0;
#endif
    }
    // All four paths are unlinked even if some were never written; unlink of a missing file only
    // fails.
    for (const std::string& path : {creolePath, markdownPath, htmlPath, md4cPath})
        unlink(path.c_str());
    rmdir(folder);
    return pass;
}

// Measures four sections in turn: the realistic corpus in process, whole processes, the
// pathological families and peak memory. It then prints every target's verdict and returns 0
// whatever they are.
int RunBenchmark(const Sizes& sizes)
{
    bool allPass = true;
    std::printf("Quorvel markup engine benchmark: HtmlOutputFormat, options 0, font size 0, "
                "line end CR LF\n");
    std::printf("1 MB = 1,000,000 bytes; rates are MB of input per second. Each figure is the "
                "best of repeated runs:\nprocessor time (user + system, what the targets are "
                "judged on: the machine is shared) and\nwall-clock time (best, and median in "
                "brackets).\n");
    std::printf("CPUs online: %ld\n\n", sysconf(_SC_NPROCESSORS_ONLN));

    // Realistic corpus, Creole and Markdown from the same document model.
    std::printf("Realistic corpus (seed %" PRIu64 "):\n", kCorpusSeed);
    // Starts high so that the first size's rate replaces it. A failed size sets it to 0, so the
    // rate target misses.
    double worstEngineRate = 1e30;
    bool md4cBeaten = true, md4cMeasured = false;
    for (const size_t target : {sizes.small, sizes.large}) {
        const char* sizeName = target == sizes.small ? sizes.smallName : sizes.largeName;
        const RealisticCorpus corpus = GenerateRealisticCorpus(target, kCorpusSeed);
        std::vector<TextFigures> measured;
        // The Creole text and its Markdown twin are measured in one child, so md4c's runs
        // interleave with the engine's.
        if (!MeasureTextsForked({corpus.creole}, measured, corpus.markdown)) {
            std::printf("  %-6s engine failed or timed out (> %d s)  MISS\n", sizeName,
                        kTimeoutSeconds);
            allPass = false;
            worstEngineRate = 0;
            continue;
        }
        const TextFigures& f = measured[0];
        const size_t n = corpus.creole.size();
        // The rate target is judged on RenderMarkup with a sufficient buffer, by processor time,
        // and not on the growth loop.
        const double engineRate = Rate(n, f.render.bestCpu);
        worstEngineRate = std::min(worstEngineRate, engineRate);
        std::printf("  %-6s Creole %9zu B (fingerprint %016" PRIx64 ") -> HTML %9d B (%016" PRIx64
                    ")%s\n",
                    sizeName, n, Fingerprint(corpus.creole.data(), n), f.outputLength,
                    f.outputFingerprint, f.outputsAgree ? "" : "  OUTPUTS DIFFER");
        PrintRates("RenderMarkup, sufficient buffer", n, f.render);
        PrintRates("growth loop from 2n+1024", n, f.growth);
        std::printf("           (growth loop: %d attempt(s), last buffer %.2f MB, which is the "
                    "sufficient buffer above)\n", f.attempts, f.bufferSize / kMB);
        if (!f.outputsAgree)
            allPass = false;
#ifdef QUORVEL_HAVE_MD4C
        if (f.peerMeasured && f.peerResult == 0) {
            const size_t mn = corpus.markdown.size();
            const double md4cRate = Rate(mn, f.peer.bestCpu);
            md4cMeasured = true;
            // Must hold at both sizes; one size where md4c is faster clears it for good.
            md4cBeaten = md4cBeaten && engineRate >= md4cRate;
            PrintRates("md4c md_html on the Markdown", mn, f.peer);
            std::printf("           (Markdown %zu B -> HTML %zu B, runs interleaved with the "
                        "engine's; engine/md4c %.2f x)\n", mn, f.peerOutputLength,
                        engineRate / md4cRate);
        } else {
            std::printf("         md4c failed\n");
        }
#endif
    }
#ifndef QUORVEL_HAVE_MD4C
    std::printf("  md4c: not built (libmd4c-html0-dev and libmd4c-dev were missing at "
                "configure time)\n");
#endif

    // Whole processes: reading, converting and writing, as a user runs them.
    std::printf("\nWhole process, file in and file out (processor time of the child; wall "
                "time includes starting it):\n");
    bool processPass = true, processMeasured = false;
    for (const size_t target : {sizes.small, sizes.large}) {
        const char* sizeName = target == sizes.small ? sizes.smallName : sizes.largeName;
        bool measured = false;
        // The call comes before && processPass, so both sizes are measured even after the first
        // one misses.
        processPass = CompareWholeProcesses(sizeName, GenerateRealisticCorpus(target, kCorpusSeed),
                                            measured) && processPass;
        processMeasured = processMeasured || measured;
    }

    // Pathological families.
    std::printf("\nPathological families (RenderMarkup with a sufficient buffer, processor "
                "time;\n  wall-clock rate and the growth loop's rate for information):\n");
    std::printf("  %-26s %11s %11s %7s %8s %8s %8s  %s\n", "family", sizes.smallName,
                sizes.largeName, "ratio", "MB/s", "wall", "growth", "target");
    bool pathologicalPass = true;
    for (const PathologicalFamily& family : PathologicalFamilies()) {
        // Both sizes in one child, their runs interleaved, so that the ratio
        // compares like with like.
        const std::string smallText = family.generate(sizes.small);
        const std::string largeText = family.generate(sizes.large);
        std::vector<TextFigures> measured;
        // When the paired child fails, the small text is measured again on its own to name the
        // failing size. If the small one succeeds, the large one is blamed.
        if (!MeasureTextsForked({smallText, largeText}, measured)) {
            std::vector<TextFigures> alone;
            const bool smallOk = MeasureTextsForked({smallText}, alone);
            std::printf("  %-26s %s failed or timed out (> %d s)  MISS\n", family.name,
                        smallOk ? sizes.largeName : sizes.smallName, kTimeoutSeconds);
            pathologicalPass = false;
            continue;
        }
        const TextFigures& small = measured[0];
        const TextFigures& large = measured[1];
        // Example: small 2 ms and large 20 ms give a ratio of 10, within 12. The rate uses the
        // large size and the large time.
        const double ratio = large.render.bestCpu / small.render.bestCpu;
        const double rate = Rate(sizes.large, large.render.bestCpu);
        const bool pass = ratio <= kPathologicalMaxRatio && rate >= kPathologicalMinRate &&
                          small.outputsAgree && large.outputsAgree;
        pathologicalPass = pathologicalPass && pass;
        std::printf("  %-26s %8.2f ms %8.2f ms %7.2f %8.1f %8.1f %8.1f  %s%s\n", family.name,
                    small.render.bestCpu * 1e3, large.render.bestCpu * 1e3, ratio, rate,
                    Rate(sizes.large, large.render.best), Rate(sizes.large, large.growth.bestCpu),
                    Verdict(pass),
                    small.outputsAgree && large.outputsAgree ? "" : " (outputs differ)");
    }
    // The pathological verdict also feeds the overall verdict.
    allPass = allPass && pathologicalPass;

    // Peak resident memory, each in a fresh process.
    std::printf("\nPeak resident memory of one growth-loop conversion of a %s page "
                "(fresh process, VmHWM, whole process):\n", sizes.largeName);
    // Only the realistic corpus is a target. The families pass false, so their memory never
    // changes allPass.
    PrintPeak("realistic corpus", GenerateRealisticCorpus(sizes.large, kCorpusSeed).creole, true,
              allPass);
    for (const PathologicalFamily& family : PathologicalFamilies())
        PrintPeak(family.name, family.generate(sizes.large), false, allPass);

    std::printf("\nTargets:\n");
    // worstEngineRate is the slower of the two sizes, so both sizes must reach the target.
    const bool ratePass = worstEngineRate >= kRealisticMinRate;
    std::printf("  realistic corpus >= %.0f MB/s in-process (slower of both sizes): %.1f MB/s  "
                "%s\n", kRealisticMinRate, worstEngineRate, Verdict(ratePass));
    allPass = allPass && ratePass;
    if (md4cMeasured) {
        std::printf("  realistic corpus at least as fast as md4c (both sizes):        %s\n",
                    Verdict(md4cBeaten));
        allPass = allPass && md4cBeaten;
    } else {
        std::printf("  realistic corpus at least as fast as md4c:                     "
                    "not measured\n");
    }
    // Counts only when md4c ran. Otherwise this target is not printed at all.
    if (processMeasured) {
        std::printf("  whole converter process no slower than md4c's (both sizes):    %s\n",
                    Verdict(processPass));
        allPass = allPass && processPass;
    }
    std::printf("  pathological t(%s)/t(%s) <= %.0f and >= %.0f MB/s, every family:   %s\n",
                sizes.largeName, sizes.smallName, kPathologicalMaxRatio, kPathologicalMinRate,
                Verdict(pathologicalPass));
    std::printf("  (peak memory: see the realistic corpus line above)\n");
    std::printf("\nOverall: %s\n", allPass ? "all targets met" : "some targets missed");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // The child mode that MeasurePeak starts through RunSelf: one conversion, then its figures on
    // one line.
    if (argc == 3 && std::strcmp(argv[1], "--peak-rss") == 0)
        return PeakRssMode(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "--processes") == 0) {
        bool measured = false, pass = true;
        // Always 1 MB and 10 MB. Each call comes before && pass, so the second size runs even
        // after the first misses.
        for (const auto& [size, name] : {std::pair<size_t, const char*>{1000000, "1 MB"},
                                         std::pair<size_t, const char*>{10000000, "10 MB"}})
            pass = CompareWholeProcesses(name, GenerateRealisticCorpus(size, kCorpusSeed),
                                         measured) && pass;
        std::printf("\nOverall: %s\n", pass ? "all targets met" : "some targets missed");
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--quick") == 0)
        return RunBenchmark({100000, 1000000, "100 kB", "1 MB"});
    if (argc == 1)
        return RunBenchmark({1000000, 10000000, "1 MB", "10 MB"});
    // Any other combination of arguments prints the usage and exits with 2.
    std::fprintf(stderr, "usage: %s [--quick | --processes | --peak-rss FILE]\n", argv[0]);
    return 2;
}
