// measure IN OUT ERR PROGRAM [ARG...]: runs PROGRAM with standard input from
// IN and standard output and error into OUT and ERR, and prints its wall
// seconds, its peak resident set in KiB and its exit status on one line.
// A small process of its own, because a child's peak resident set counts the
// image it was started from: started straight from the driver, every program
// would show at least the driver's size.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdio>
#include <cstring>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: measure IN OUT ERR PROGRAM [ARG...]\n");
    return 2;
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, argv[1], O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  timespec start{}, end{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t pid = 0;
  int failed = posix_spawn(&pid, argv[4], &files, nullptr, argv + 4, environ);
  posix_spawn_file_actions_destroy(&files);
  if (failed) {
    std::fprintf(stderr, "measure: cannot start %s: %s\n", argv[4], std::strerror(failed));
    return 1;
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) {
    std::fprintf(stderr, "measure: lost %s\n", argv[4]);
    return 1;
  }
  clock_gettime(CLOCK_MONOTONIC, &end);
  const double wall = static_cast<double>(end.tv_sec - start.tv_sec) +
                      static_cast<double>(end.tv_nsec - start.tv_nsec) * 1e-9;
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("%.9f %ld %d\n", wall, usage.ru_maxrss, code);
  return 0;
}
