/* run_timer ROUNDS OUTPUT_FILE COMMAND_A -- COMMAND_B: runs the two commands in turn, ROUNDS
 * times each, with standard output to OUTPUT_FILE, and prints for each run "A ms" or "B ms",
 * the milliseconds from its start to its end. Taking turns lets both commands see the same
 * machine, however its speed drifts during the run. */

#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static double TimeRun(char** command, const posix_spawn_file_actions_t* output) {
  const double start = Now();
  pid_t child;
  if (posix_spawn(&child, command[0], output, NULL, command, environ) != 0) return -1;
  int status;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return -1;
  }
  return Now() - start;
}

int main(int argc, char** argv) {
  int separator = 0;
  for (int i = 3; i < argc; ++i) {
    if (strcmp(argv[i], "--") == 0) separator = i;
  }
  if (argc < 6 || separator <= 3 || separator == argc - 1) {
    fprintf(stderr, "usage: run_timer ROUNDS OUTPUT_FILE COMMAND_A -- COMMAND_B\n");
    return 2;
  }
  argv[separator] = NULL;
  char** commands[2] = {argv + 3, argv + separator + 1};
  posix_spawn_file_actions_t output;
  posix_spawn_file_actions_init(&output);
  posix_spawn_file_actions_addopen(&output, STDOUT_FILENO, argv[2], O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  const int rounds = atoi(argv[1]);
  for (int round = 0; round < rounds; ++round) {
    for (int which = 0; which < 2; ++which) {
      const double ms = TimeRun(commands[which], &output);
      if (ms < 0) {
        fprintf(stderr, "run_timer: %s failed\n", commands[which][0]);
        return 1;
      }
      printf("%c %.3f\n", "AB"[which], ms);
    }
  }
  return 0;
}
