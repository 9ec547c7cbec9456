/* Asks the user for a risk score through the calculator window, as a calling program would.
 *   build/examples/ask_for_score [PATH_OF_RISK]          (risk on PATH without it)
 * Built by CMake (target ask_for_score); plain libc and POSIX, the clipboard read through
 * xclip or wl-paste. Prints name=value lines: answer=OK with the five values, answer=Cancel, or
 * answer=none when the window was closed through its frame; after OK or Cancel, whether the
 * clipboard held the same answer after the exit. Exit code 0 once the window has ended, 1 when
 * there was no display, 2 on any other failure. */

#define _POSIX_C_SOURCE 200809L

#include <errno.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

enum { kLines = 6 };

struct Text {
  char* bytes;
  size_t size;
};

/* The six lines of an OK answer, or the one of Cancel, without their CR LF. */
struct Answer {
  const char* line[kLines];
  int lines;
};

static void Fail(const char* message, const char* detail) {
  fprintf(stderr, "ask_for_score: %s%s\n", message, detail);
  exit(2);
}

/* All of the stream, with a NUL after it (the answer itself holds none). */
static struct Text ReadAll(FILE* stream) {
  struct Text text = {NULL, 0};
  size_t capacity = 0;
  for (;;) {
    if (capacity - text.size < 512) {
      capacity = capacity * 2 + 512;
      text.bytes = realloc(text.bytes, capacity);
      if (!text.bytes) Fail("out of memory", "");
    }
    const size_t got = fread(text.bytes + text.size, 1, capacity - text.size - 1, stream);
    text.size += got;
    if (got == 0) break;
  }
  text.bytes[text.size] = '\0';
  return text;
}

/* Runs the calculator with its standard output on a pipe; returns the exit code and the
 * answer. Standard error stays the caller's: the calculator's own messages go there. */
static int RunCalculator(const char* risk, struct Text* answer) {
  int out[2];
  if (pipe(out) != 0) Fail("cannot make a pipe: ", strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  char* argv[] = {(char*)risk, NULL};
  pid_t pid;
  const int spawned = posix_spawnp(&pid, risk, &actions, NULL, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) Fail("cannot start the calculator: ", strerror(spawned));
  FILE* stream = fdopen(out[0], "r");
  if (!stream) Fail("cannot read the pipe: ", strerror(errno));
  *answer = ReadAll(stream);
  fclose(stream);
  int status;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) Fail("cannot wait for the calculator: ", strerror(errno));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/* Splits the answer in place at its CR LF line ends; false when a line lacks one. */
static int SplitLines(struct Text text, struct Answer* answer) {
  answer->lines = 0;
  char* line = text.bytes;
  char* end = text.bytes + text.size;
  while (line < end) {
    char* cr = strstr(line, "\r\n");
    if (!cr || answer->lines == kLines) return 0;
    *cr = '\0';
    answer->line[answer->lines++] = line;
    line = cr + 2;
  }
  return 1;
}

static int IsDigit(char c) {
  return c >= '0' && c <= '9';
}

/* The score in the answer's own form: ASCII digits with, between them, the decimal separator
 * of the user's regional settings, which may be more than one byte. Returns false when it is
 * no number; else the length of the whole part and where the fraction starts (the end when
 * there is none). strtod would read the separator of this program's locale, not the user's. */
static int SplitScore(const char* text, size_t* whole, size_t* fraction) {
  const size_t length = strlen(text);
  *whole = 0;
  while (IsDigit(text[*whole])) ++*whole;
  *fraction = length;
  while (*fraction > *whole && IsDigit(text[*fraction - 1])) --*fraction;
  if (*whole == 0) return 0;
  if (*whole == length) return 1;
  if (*fraction == length || *fraction == *whole) return 0;
  for (size_t i = *whole; i < *fraction; ++i) {
    if (IsDigit(text[i])) return 0;
  }
  return 1;
}

/* The labels are padded with blanks to a fixed width; a caller wants the words. */
static void PrintLabel(const char* name, const char* label) {
  size_t length = strlen(label);
  while (length > 0 && label[length - 1] == ' ') --length;
  printf("%s=%.*s\n", name, (int)length, label);
}

/* The same text stays on the clipboard after the exit, for callers that cannot read the
 * program's standard output. */
static void CompareClipboard(struct Text answer) {
  const char* wayland = getenv("WAYLAND_DISPLAY");
  FILE* reader = popen(wayland && *wayland ? "wl-paste -n" : "xclip -selection clipboard -o", "r");
  if (!reader) {
    printf("clipboard=unread\n");
    return;
  }
  struct Text clipboard = ReadAll(reader);
  const int status = pclose(reader);
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    printf("clipboard=unread\n");
  } else if (clipboard.size == answer.size &&
             memcmp(clipboard.bytes, answer.bytes, answer.size) == 0) {
    printf("clipboard=same\n");
  } else {
    printf("clipboard=different\n");
  }
  free(clipboard.bytes);
}

/* Prints the values of an answer that is not empty. */
static void Report(struct Text text) {
  if (strlen(text.bytes) != text.size) Fail("the answer holds a NUL byte", "");
  /* Split a copy: the clipboard is compared with the bytes as they came. */
  struct Text lines = {malloc(text.size + 1), text.size};
  if (!lines.bytes) Fail("out of memory", "");
  memcpy(lines.bytes, text.bytes, text.size + 1);
  struct Answer answer;
  if (!SplitLines(lines, &answer)) Fail("the answer's lines do not end in CR LF", "");

  if (answer.lines == 1 && strcmp(answer.line[0], "Cancel") == 0) {
    printf("answer=Cancel\n");
  } else if (answer.lines == kLines && strcmp(answer.line[0], "OK") == 0) {
    const char* score = answer.line[4];
    size_t whole, fraction;
    if (!SplitScore(score, &whole, &fraction)) Fail("the score is not a number: ", score);
    printf("answer=OK\n");
    PrintLabel("probability", answer.line[1]);
    PrintLabel("exposure", answer.line[2]);
    PrintLabel("consequence", answer.line[3]);
    /* Written with a point. */
    printf("score=%.*s%s%s\n", (int)whole, score, score[fraction] ? "." : "", score + fraction);
    printf("category=%s\n", answer.line[5]);
  } else {
    Fail("the answer is neither OK nor Cancel", "");
  }
  fflush(stdout);
  CompareClipboard(text);
  free(lines.bytes);
}

int main(int argc, char** argv) {
  const char* risk = argc > 1 ? argv[1] : "risk";
  struct Text text;
  const int code = RunCalculator(risk, &text);
  int exitCode = 0;
  if (code == 1) {
    fprintf(stderr, "ask_for_score: no display: the calculator could not open its window\n");
    exitCode = 1;
  } else if (code != 0) {
    fprintf(stderr, "ask_for_score: %s ended with exit code %d\n", risk, code);
    exitCode = 2;
  } else if (text.size == 0) {
    printf("answer=none\n"); /* closed through the frame; the clipboard left as it was */
  } else {
    Report(text);
  }
  free(text.bytes);
  return exitCode;
}
