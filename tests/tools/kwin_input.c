/* Input through KWin's fake input protocol, as a device that stays plugged in while the tool
 * runs: KWin routes it through its own seat, so it reaches Wayland and XWayland windows alike.
 * One command a line on standard input:
 *   key CODE STATE       a key (Linux key code) pressed (1) or released (0)
 *   button CODE STATE    a pointer button (Linux code, 272 the left one) pressed or released
 *   move X Y             the pointer to (X, Y) of KWin's global coordinates
 * Each is answered by "done" once KWin has taken it; "ready" comes first, once the device is
 * there. The tool ends with its standard input. */

#include <stdio.h>
#include <string.h>

#include <wayland-client.h>

#include "fake-input-client-protocol.h"

enum { kKeyboardVersion = 4 };

static struct org_kde_kwin_fake_input* input;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
  (void)data;
  if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 &&
      version >= kKeyboardVersion) {
    input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, kKeyboardVersion);
  }
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data;
  (void)registry;
  (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

/* Sends one command; 0 when the line is not one. */
static int send_command(const char* line) {
  unsigned code, state;
  double x, y;
  if (sscanf(line, "key %u %u", &code, &state) == 2 && state <= 1) {
    org_kde_kwin_fake_input_keyboard_key(input, code, state);
  } else if (sscanf(line, "button %u %u", &code, &state) == 2 && state <= 1) {
    org_kde_kwin_fake_input_button(input, code, state);
  } else if (sscanf(line, "move %lf %lf", &x, &y) == 2) {
    org_kde_kwin_fake_input_pointer_motion_absolute(input, wl_fixed_from_double(x),
                                                    wl_fixed_from_double(y));
  } else {
    return 0;
  }
  return 1;
}

int main(void) {
  struct wl_display* display = wl_display_connect(NULL);
  if (display == NULL) {
    fprintf(stderr, "kwin_input: no Wayland display\n");
    return 1;
  }
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, NULL);
  wl_display_roundtrip(display);
  if (input == NULL) {
    fprintf(stderr, "kwin_input: the compositor offers no fake input of version %d\n",
            kKeyboardVersion);
    return 1;
  }
  // KWin drops a device's events until it has said who it is.
  org_kde_kwin_fake_input_authenticate(input, "risk tests", "drives the calculator in tests");
  int status = wl_display_roundtrip(display) < 0;
  if (status == 0) {
    puts("ready");
    fflush(stdout);
  }
  char line[128];
  while (status == 0 && fgets(line, sizeof line, stdin) != NULL) {
    if (!send_command(line)) {
      fprintf(stderr, "kwin_input: not a command: %s", line);
      status = 2;
    } else if (wl_display_roundtrip(display) < 0) {
      fprintf(stderr, "kwin_input: the compositor went away\n");
      status = 1;
    } else {
      puts("done");
      fflush(stdout);
    }
  }
  // Disconnecting frees no proxy: each goes by its own destructor first.
  org_kde_kwin_fake_input_destroy(input);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return status;
}
