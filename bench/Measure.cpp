/*
 * Measures work in this process, in child processes, and in forked copies of itself. TimeRounds is
 * the core. TimeProcesses wraps each command in a closure that forks and waits, then replaces the
 * parent's processor time with the child's. RunSelf hands RunForked a closure that runs this
 * binary again, and the child's output comes back through a pipe.
 */
#include "Measure.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double ProcessCpuSeconds()
{
    timespec now;
    // This clock sums all threads of this process but not its children, which is why TimeProcesses
    // replaces bestCpu.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

}  // namespace

std::vector<Timing> TimeRounds(const std::vector<std::function<void()>>& works, int minRounds,
                               int maxRounds, double minSeconds)
{
    std::vector<std::vector<double>> seconds(works.size());
    std::vector<Timing> timings(works.size());
    double total = 0;
    // `total` sums every piece's time: with minRounds 3, minSeconds 1 and two pieces of 0.1 s,
    // about 5 rounds run, unless maxRounds is lower.
    for (int round = 0; round < maxRounds && (round < minRounds || total < minSeconds); ++round) {
        for (size_t k = 0; k < works.size(); ++k) {
            const double cpuStart = ProcessCpuSeconds();
            const auto start = std::chrono::steady_clock::now();
            works[k]();
            const std::chrono::duration<double> elapsed =
                std::chrono::steady_clock::now() - start;
            const double cpu = ProcessCpuSeconds() - cpuStart;
            // Round 0 sets the value outright, since bestCpu starts at 0.
            if (round == 0 || cpu < timings[k].bestCpu)
                timings[k].bestCpu = cpu;
            seconds[k].push_back(elapsed.count());
            total += elapsed.count();
        }
    }
    for (size_t k = 0; k < works.size(); ++k) {
        // At least one round is needed, because front() and the middle index read the sorted
        // times. With an even count the upper middle is taken, e.g. index 2 of 4.
        std::sort(seconds[k].begin(), seconds[k].end());
        timings[k].runs = int(seconds[k].size());
        timings[k].best = seconds[k].front();
        timings[k].median = seconds[k][seconds[k].size() / 2];
    }
    return timings;
}

namespace {

// One run of a command and its processor seconds; false unless it exits 0.
bool RunProcess(const std::vector<std::string>& command, double& cpu)
{
    std::vector<char*> argv;
    for (const std::string& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Flushed before fork so the child gets no copy of text the parent still holds in its buffer.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDOUT_FILENO);
        // execv takes argv[0] as a path and does not search PATH; if it fails, exit code 127 marks
        // the run as failed.
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return false;
    cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
          double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool TimeProcesses(const std::vector<std::vector<std::string>>& commands, int minRounds,
                   int maxRounds, double minSeconds, std::vector<Timing>& timings)
{
    bool allExited = true;
    // TimeRounds measures the wall time around each run; the processor time
    // is the child's, from wait4.
    std::vector<std::vector<double>> childCpu(commands.size());
    std::vector<std::function<void()>> works;
    for (size_t k = 0; k < commands.size(); ++k)
        works.push_back([&, k] {
            double cpu = 0;
            // RunProcess is called before allExited is read, so later runs still happen after one
            // has failed.
            allExited = RunProcess(commands[k], cpu) && allExited;
            childCpu[k].push_back(cpu);
        });
    timings = TimeRounds(works, minRounds, maxRounds, minSeconds);
    for (size_t k = 0; k < commands.size(); ++k)
        timings[k].bestCpu = *std::min_element(childCpu[k].begin(), childCpu[k].end());
    return allExited;
}

bool RunForked(const std::function<std::string()>& work, int timeoutSeconds, std::string& result)
{
    std::fflush(stdout);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return false;
    }
    if (child == 0) {
        close(pipeEnds[0]);
        // Whatever the child prints travels with its result.
        dup2(pipeEnds[1], STDOUT_FILENO);
        const std::string text = work();
        const char* data = text.data();
        size_t left = text.size();
        // write may take only part of the text, so it loops; a failed write ends the child with
        // code 2.
        while (left > 0) {
            const ssize_t written = write(pipeEnds[1], data, left);
            if (written <= 0)
                _exit(2);
            data += written;
            left -= size_t(written);
        }
        _exit(0);
    }
    // The parent closes its write end so that read sees end of file when the child exits;
    // otherwise the loop would run on to the deadline.
    close(pipeEnds[1]);
    result.clear();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    bool timedOut = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd reader = {pipeEnds[0], POLLIN, 0};
        // Waits at most a second at a time, so the deadline is checked again while the child is
        // silent.
        if (poll(&reader, 1, int(std::min<int64_t>(left.count(), 1000))) <= 0)
            continue;
        char chunk[4096];
        const ssize_t got = read(pipeEnds[0], chunk, sizeof chunk);
        if (got <= 0)
            break;
        result.append(chunk, size_t(got));
    }
    close(pipeEnds[0]);
    if (timedOut)
        kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool RunSelf(const std::string& arguments1, const std::string& arguments2, int timeoutSeconds,
             std::string& output)
{
    return RunForked(
        [&]() -> std::string {
            // /proc/self/exe is this binary, so the child is a fresh copy of the program; the
            // closure never returns, and the child's output reaches the parent through stdout.
            execl("/proc/self/exe", "quorvel_markup_bench", arguments1.c_str(), arguments2.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        },
        timeoutSeconds, output);
}

int64_t PeakResidentBytes()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    int64_t kilobytes = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kilobytes = std::atoll(line + 6);
    std::fclose(status);
    return kilobytes < 0 ? -1 : kilobytes * 1024;
}

uint64_t Fingerprint(const char* data, size_t length)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    // Each byte is XORed in before the multiply; the uint8_t cast keeps bytes of 0x80 and above
    // from being sign-extended, and the multiply wraps modulo 2^64.
    for (size_t k = 0; k < length; ++k)
        hash = (hash ^ uint8_t(data[k])) * 0x100000001b3ull;
    return hash;
}
