/* map_timer ROUNDS PROGRAM...: starts the programs in turn, ROUNDS times each, and prints for
 * each run the milliseconds from its start to the mapping of its first top-level window; the
 * program is then ended. Needs DISPLAY and no window manager. */

#define _POSIX_C_SOURCE 200809L
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static double TimeToMap(xcb_connection_t* x, const char* program) {
  const double start = Now();
  const pid_t child = fork();
  if (child == 0) {
    execl(program, program, (char*)NULL);
    _exit(127);
  }
  double mapped = -1;
  xcb_generic_event_t* event;
  while (mapped < 0 && (event = xcb_wait_for_event(x)) != NULL) {
    if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) mapped = Now() - start;
    free(event);
  }
  kill(child, SIGTERM);
  waitpid(child, NULL, 0);
  return mapped;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: map_timer ROUNDS PROGRAM...\n");
    return 2;
  }
  xcb_connection_t* x = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(x)) {
    fprintf(stderr, "map_timer: cannot open the display\n");
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);
  const int rounds = atoi(argv[1]);
  for (int round = 0; round < rounds; ++round) {
    for (int program = 2; program < argc; ++program) {
      printf("%s %.2f\n", argv[program], TimeToMap(x, argv[program]));
      fflush(stdout);
    }
  }
  xcb_disconnect(x);
  return 0;
}
