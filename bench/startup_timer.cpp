// Times whole processes from start to exit, two commands alternating run by
// run so that drift in the machine's load touches both alike, and prints the
// medians and their ratio. Usage: bench_startup_timer RUNS PROGRAM BASELINE
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

double runOnce(const char* path) {
    char* argv[] = {const_cast<char*>(path), nullptr};
    const auto start = std::chrono::steady_clock::now();
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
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
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not end normally\n", path);
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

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
    std::vector<double> program, baseline;
    runOnce(argv[2]); // warm the file cache
    runOnce(argv[3]);
    for (int i = 0; i < runs; ++i) {
        program.push_back(runOnce(argv[2]));
        baseline.push_back(runOnce(argv[3]));
    }
    const double p = median(program), b = median(baseline);
    std::printf("runs: %d each, alternating\nprogram:  %.1f ms (median)\nbaseline: %.1f ms "
                "(median)\nratio: %.2f\n",
                runs, p, b, p / b);
    return 0;
}
