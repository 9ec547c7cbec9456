/* Clicks the left button at a point of a wlroots compositor's layout, through a virtual pointer:
 *   wayland_click X Y LAYOUT_WIDTH LAYOUT_HEIGHT [TO_X TO_Y]
 * With TO_X TO_Y it drags: the button held, the pointer moves there in steps and is released
 * there. The pointer exists a moment before it moves, so that a client that binds the seat's
 * new pointer does not miss the motion and the click.
 *   wayland_click --hold
 * keeps a pointer on the seat until its standard input ends, as a mouse that stays plugged in:
 * a client that starts meanwhile has its pointer from the start, and a busy one misses no click
 * for want of it. It prints "ready" once the pointer is there. */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <wayland-client.h>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

enum { kLeftButton = 0x110, kSettleMs = 600, kPressMs = 80, kDragSteps = 10 };

static struct wl_seat* seat;
static struct zwlr_virtual_pointer_manager_v1* manager;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
  (void)data;
  (void)version;
  if (strcmp(interface, wl_seat_interface.name) == 0 && seat == NULL) {
    seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
  } else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
  }
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data;
  (void)registry;
  (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

static void pause_ms(long ms) {
  struct timespec wait = {ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&wait, NULL);
}

static uint32_t now_ms(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (uint32_t)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

static void move_to(struct zwlr_virtual_pointer_v1* pointer, struct wl_display* display, uint32_t x,
                    uint32_t y, uint32_t width, uint32_t height) {
  zwlr_virtual_pointer_v1_motion_absolute(pointer, now_ms(), x, y, width, height);
  zwlr_virtual_pointer_v1_frame(pointer);
  wl_display_roundtrip(display);
}

static void button(struct zwlr_virtual_pointer_v1* pointer, struct wl_display* display,
                   enum wl_pointer_button_state state) {
  pause_ms(kPressMs);
  zwlr_virtual_pointer_v1_button(pointer, now_ms(), kLeftButton, state);
  zwlr_virtual_pointer_v1_frame(pointer);
  wl_display_roundtrip(display);
}

static void click_at(struct zwlr_virtual_pointer_v1* pointer, struct wl_display* display, int argc,
                     char** argv) {
  const int x = atoi(argv[1]), y = atoi(argv[2]);
  const uint32_t width = (uint32_t)atoi(argv[3]), height = (uint32_t)atoi(argv[4]);
  const int toX = argc == 7 ? atoi(argv[5]) : x, toY = argc == 7 ? atoi(argv[6]) : y;
  pause_ms(kSettleMs);
  move_to(pointer, display, (uint32_t)x, (uint32_t)y, width, height);
  button(pointer, display, WL_POINTER_BUTTON_STATE_PRESSED);
  if (toX != x || toY != y) {
    for (int step = 1; step <= kDragSteps; ++step) {
      pause_ms(kPressMs / 4);
      move_to(pointer, display, (uint32_t)(x + (toX - x) * step / kDragSteps),
              (uint32_t)(y + (toY - y) * step / kDragSteps), width, height);
    }
  }
  button(pointer, display, WL_POINTER_BUTTON_STATE_RELEASED);
}

int main(int argc, char** argv) {
  const int hold = argc == 2 && strcmp(argv[1], "--hold") == 0;
  if (!hold && argc != 5 && argc != 7) {
    fprintf(stderr, "usage: wayland_click X Y LAYOUT_WIDTH LAYOUT_HEIGHT [TO_X TO_Y] | --hold\n");
    return 2;
  }
  struct wl_display* display = wl_display_connect(NULL);
  if (display == NULL) {
    fprintf(stderr, "wayland_click: no Wayland display\n");
    return 1;
  }
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, NULL);
  wl_display_roundtrip(display);
  if (manager == NULL) {
    fprintf(stderr, "wayland_click: the compositor has no virtual pointers\n");
    return 1;
  }
  struct zwlr_virtual_pointer_v1* pointer =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);
  wl_display_roundtrip(display);
  if (hold) {
    puts("ready");
    fflush(stdout);
    while (getchar() != EOF) {
    }
  } else {
    click_at(pointer, display, argc, argv);
  }
  zwlr_virtual_pointer_v1_destroy(pointer);
  wl_display_roundtrip(display);
  // Disconnecting frees no proxy: each goes by its own destructor first.
  zwlr_virtual_pointer_manager_v1_destroy(manager);
  wl_seat_destroy(seat);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return 0;
}
