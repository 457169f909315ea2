// Times whole processes from start to exit, wall clock and CPU (user +
// system), two commands alternating run by run so that drift in the
// machine's load touches both alike, and prints the medians and their
// ratios. Usage: bench_startup_timer RUNS PROGRAM BASELINE
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

// POSIX leaves this declaration to the program; it hands the child the same environment as this
// process.
extern char** environ;

namespace {

struct Timing {
    double wallMs = 0;
    double cpuMs = 0;
};

// Seconds and microseconds joined: 1 s and 250,000 us give 1250.0.
double milliseconds(const timeval& t) {
    return t.tv_sec * 1000.0 + t.tv_usec / 1000.0;
}

// Runs the program once, without arguments, and waits for its end. The path is used as given, with
// no search of PATH. The wall time includes the spawning itself.
Timing runOnce(const char* path) {
    char* argv[] = {const_cast<char*>(path), nullptr};
    const auto start = std::chrono::steady_clock::now();
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // These act in the child only: its output is dropped, while this process keeps its own stdout
    // and stderr for the result and the errors.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path, &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::perror(path);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child, where getrusage would add up all the children
    // waited for so far.
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    // A signal or a non-zero exit code stops the whole measurement, so a failed run cannot enter
    // the medians.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not end normally\n", path);
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime)};
}

// Takes a copy because it sorts. An even count gives the upper of the two middle values: 1, 2, 3,
// 4 gives 3. There must be at least one value, so RUNS has to be 1 or more.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM BASELINE\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<double> programWall, programCpu, baselineWall, baselineCpu;
    runOnce(argv[2]); // warm the file cache
    runOnce(argv[3]);
    for (int i = 0; i < runs; ++i) {
        const Timing p = runOnce(argv[2]);
        const Timing b = runOnce(argv[3]);
        programWall.push_back(p.wallMs);
        programCpu.push_back(p.cpuMs);
        baselineWall.push_back(b.wallMs);
        baselineCpu.push_back(b.cpuMs);
    }
    // The ratios printed below are program over baseline: 120 ms against 80 ms shows as 1.50.
    const double pw = median(programWall), bw = median(baselineWall);
    const double pc = median(programCpu), bc = median(baselineCpu);
    std::printf("runs: %d each, alternating (medians)\n"
                "          wall ms   cpu ms\n"
                "program   %7.1f  %7.1f\n"
                "baseline  %7.1f  %7.1f\n"
                "ratio     %7.2f  %7.2f\n",
                runs, pw, pc, bw, bc, pw / bw, pc / bc);
    return 0;
}
