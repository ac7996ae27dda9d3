// SPDX-License-Identifier: MIT
// Alternating runner for the start-up benchmark: runs program A and program B
// one after the other, RUNS times each (A, B, A, B, ...), each with standard
// output and standard error on one pipe that the runner drains, and prints
// one line: "A_MEDIAN_NS A_PEAK_RSS_KIB B_MEDIAN_NS B_PEAK_RSS_KIB
// A_MEAN_FAULTS B_MEAN_FAULTS".
//
//   runner RUNS A_PATH [A_ARGS...] -- B_PATH [B_ARGS...]
//
// Both programs get the runner's own environment. Wall time runs from just
// before fork to the reaping of the child (pipe drained). Peak RSS is
// ru_maxrss from wait4, the largest over the runs. Faults are ru_minflt and
// ru_majflt from wait4, the mean over the runs: page faults from fork to
// exit, the exec's own included, so only the difference between A and B is
// the programs'. A new stack page is one of them, and where the stack
// begins within its page changes from run to run, so the mean over many runs
// is what tells two programs apart. fork (not vfork or
// posix_spawn, which share the runner's memory until exec) keeps the runner's
// own pages out of the child's peak: a forked child carries over only the
// runner's few anonymous pages, far below any program's peak.
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { MAX_RUNS = 10000, WARM_UP_RUNS = 5 };

extern char** environ;

static long long now_ns(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

// Runs argv once; returns the wall time in nanoseconds and stores the peak
// RSS in *rss_kib and the page faults in *faults.
static long long run_once(char** argv, long* rss_kib, long* faults) {
  int fds[2];
  if (pipe(fds) != 0) {
    perror("pipe");
    exit(1);
  }
  const long long start = now_ns();
  const pid_t pid = fork();
  if (pid < 0) {
    perror("fork");
    exit(1);
  }
  if (pid == 0) {
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    close(fds[0]);
    close(fds[1]);
    execve(argv[0], argv, environ);
    _exit(127);
  }
  close(fds[1]);
  char buffer[4096];
  while (read(fds[0], buffer, sizeof buffer) > 0) {
  }
  close(fds[0]);
  int status = 0;
  struct rusage usage;
  if (wait4(pid, &status, 0, &usage) != pid) {
    perror("wait4");
    exit(1);
  }
  const long long elapsed = now_ns() - start;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
    fprintf(stderr, "runner: cannot run %s\n", argv[0]);
    exit(1);
  }
  *rss_kib = usage.ru_maxrss;
  *faults = usage.ru_minflt + usage.ru_majflt;
  return elapsed;
}

static int by_value(const void* a, const void* b) {
  const long long x = *(const long long*)a;
  const long long y = *(const long long*)b;
  return (x > y) - (x < y);
}

static long long median(long long* values, int count) {
  qsort(values, (size_t)count, sizeof *values, by_value);
  return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: runner RUNS A_PATH [A_ARGS...] -- B_PATH [B_ARGS...]\n");
    return 2;
  }
  const int runs = atoi(argv[1]);
  if (runs < 1 || runs > MAX_RUNS) {
    fprintf(stderr, "runner: RUNS must be 1 to %d\n", MAX_RUNS);
    return 2;
  }
  char** a = argv + 2;
  char** b = NULL;
  for (int i = 2; i < argc; ++i) {
    if (strcmp(argv[i], "--") == 0) {
      argv[i] = NULL;
      b = argv + i + 1;
      break;
    }
  }
  if (b == NULL || b[0] == NULL) {
    fprintf(stderr, "runner: no program B\n");
    return 2;
  }

  static long long times_a[MAX_RUNS];
  static long long times_b[MAX_RUNS];
  long rss_a = 0;
  long rss_b = 0;
  long rss = 0;
  long faults = 0;
  long long faults_a = 0;
  long long faults_b = 0;
  for (int i = 0; i < WARM_UP_RUNS; ++i) {
    run_once(a, &rss, &faults);
    run_once(b, &rss, &faults);
  }
  for (int i = 0; i < runs; ++i) {
    times_a[i] = run_once(a, &rss, &faults);
    if (rss > rss_a) rss_a = rss;
    faults_a += faults;
    times_b[i] = run_once(b, &rss, &faults);
    if (rss > rss_b) rss_b = rss;
    faults_b += faults;
  }
  printf("%lld %ld %lld %ld %.2f %.2f\n", median(times_a, runs), rss_a, median(times_b, runs),
         rss_b, (double)faults_a / runs, (double)faults_b / runs);
  return 0;
}
