/* Keys on a wlroots compositor's seat, through one virtual keyboard that stays plugged in while
 * the tool runs: a client that starts meanwhile binds it at its start, so it misses no first key
 * as it would with a keyboard made for each key. The keymap is xkbcommon's "us" layout.
 * Each line of standard input holds chords apart by spaces, a chord keysym names joined by "+"
 * ("Down", "Return", "ctrl+a"; ctrl, shift, alt and super name the left modifier keys): its keys
 * are pressed in order and released in reverse, with the modifiers' state after each. A line is
 * answered by "done" once the compositor has taken its keys; "ready" comes first, once the
 * keyboard is there. The tool ends with its standard input. */

#define _GNU_SOURCE  // memfd_create

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <wayland-client.h>

#include "virtual-keyboard-unstable-v1-client-protocol.h"

enum {
  kMaxChordKeys = 8,
  kMaxLineChords = 128,
  kEvdevOffset = 8
};  // xkb's key codes are evdev's plus 8

static struct wl_seat* seat;
static struct zwp_virtual_keyboard_manager_v1* manager;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
  (void)data;
  (void)version;
  if (strcmp(interface, wl_seat_interface.name) == 0 && seat == NULL) {
    seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
  } else if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
    manager = wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
  }
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data;
  (void)registry;
  (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

struct keyboard {
  struct zwp_virtual_keyboard_v1* device;
  struct xkb_keymap* keymap;
  struct xkb_state* state;
};

static uint32_t now_ms(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (uint32_t)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

/* The keymap as the compositor reads it: its text with the terminating NUL, in a memfd. */
static int send_keymap(struct keyboard* keyboard) {
  char* text = xkb_keymap_get_as_string(keyboard->keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
  if (text == NULL) {
    return 0;
  }
  const size_t size = strlen(text) + 1;
  const int fd = memfd_create("risk-keymap", MFD_CLOEXEC);
  const int written = fd >= 0 && write(fd, text, size) == (ssize_t)size;
  free(text);
  if (written) {
    zwp_virtual_keyboard_v1_keymap(keyboard->device, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                   (uint32_t)size);
  }
  if (fd >= 0) {
    close(fd);  // the request has sent a copy
  }
  return written;
}

static const char* modifier_key(const char* name) {
  static const char* const kNames[][2] = {
      {"ctrl", "Control_L"}, {"shift", "Shift_L"}, {"alt", "Alt_L"}, {"super", "Super_L"}};
  for (size_t i = 0; i < sizeof kNames / sizeof kNames[0]; ++i) {
    if (strcmp(name, kNames[i][0]) == 0) {
      return kNames[i][1];
    }
  }
  return name;
}

/* The key whose first level gives the keysym named, or 0. */
static xkb_keycode_t key_for(struct xkb_keymap* keymap, const char* name) {
  const xkb_keysym_t wanted = xkb_keysym_from_name(modifier_key(name), XKB_KEYSYM_NO_FLAGS);
  if (wanted == XKB_KEY_NoSymbol) {
    return 0;
  }
  for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= xkb_keymap_max_keycode(keymap);
       ++key) {
    const xkb_keysym_t* syms;
    if (xkb_keymap_key_get_syms_by_level(keymap, key, 0, 0, &syms) == 1 && syms[0] == wanted) {
      return key;
    }
  }
  return 0;
}

static void send_key(struct keyboard* keyboard, xkb_keycode_t key, enum xkb_key_direction way) {
  zwp_virtual_keyboard_v1_key(
      keyboard->device, now_ms(), key - kEvdevOffset,
      way == XKB_KEY_DOWN ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
  if (xkb_state_update_key(keyboard->state, key, way) != 0) {
    zwp_virtual_keyboard_v1_modifiers(
        keyboard->device, xkb_state_serialize_mods(keyboard->state, XKB_STATE_MODS_DEPRESSED),
        xkb_state_serialize_mods(keyboard->state, XKB_STATE_MODS_LATCHED),
        xkb_state_serialize_mods(keyboard->state, XKB_STATE_MODS_LOCKED),
        xkb_state_serialize_layout(keyboard->state, XKB_STATE_LAYOUT_EFFECTIVE));
  }
}

struct chord {
  xkb_keycode_t keys[kMaxChordKeys];
  int count;
};

/* The keys of a chord, "ctrl+a"; 0 when a name has no key. */
static int parse_chord(struct xkb_keymap* keymap, char* text, struct chord* chord) {
  chord->count = 0;
  char* rest = text;
  for (char* name; (name = strtok_r(rest, "+", &rest)) != NULL;) {
    if (chord->count == kMaxChordKeys || (chord->keys[chord->count] = key_for(keymap, name)) == 0) {
      fprintf(stderr, "wayland_keys: no key for %s\n", name);
      return 0;
    }
    ++chord->count;
  }
  return chord->count > 0;
}

/* Sends every chord of a line; 0, with nothing sent, when one is not a chord. */
static int send_line(struct keyboard* keyboard, char* line) {
  struct chord chords[kMaxLineChords];
  int count = 0;
  char* rest = line;
  for (char* text; (text = strtok_r(rest, " \t\n", &rest)) != NULL; ++count) {
    if (count == kMaxLineChords) {
      fprintf(stderr, "wayland_keys: more than %d chords on a line\n", kMaxLineChords);
      return 0;
    }
    if (!parse_chord(keyboard->keymap, text, &chords[count])) {
      return 0;
    }
  }
  for (int i = 0; i < count; ++i) {
    for (int k = 0; k < chords[i].count; ++k) {
      send_key(keyboard, chords[i].keys[k], XKB_KEY_DOWN);
    }
    for (int k = chords[i].count - 1; k >= 0; --k) {
      send_key(keyboard, chords[i].keys[k], XKB_KEY_UP);
    }
  }
  return 1;
}

int main(void) {
  struct wl_display* display = wl_display_connect(NULL);
  if (display == NULL) {
    fprintf(stderr, "wayland_keys: no Wayland display\n");
    return 1;
  }
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, NULL);
  wl_display_roundtrip(display);
  if (manager == NULL || seat == NULL) {
    fprintf(stderr, "wayland_keys: the compositor has no virtual keyboards\n");
    return 1;
  }
  struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  const struct xkb_rule_names names = {.layout = "us"};
  struct keyboard keyboard = {NULL, NULL, NULL};
  keyboard.keymap = context ? xkb_keymap_new_from_names(context, &names, 0) : NULL;
  if (keyboard.keymap == NULL) {
    fprintf(stderr, "wayland_keys: no keymap for the us layout\n");
    return 1;
  }
  keyboard.state = xkb_state_new(keyboard.keymap);
  keyboard.device = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat);
  int status = !send_keymap(&keyboard) || wl_display_roundtrip(display) < 0;
  if (status == 0) {
    puts("ready");
    fflush(stdout);
  } else {
    fprintf(stderr, "wayland_keys: the keyboard could not be made\n");
  }
  char line[1024];
  while (status == 0 && fgets(line, sizeof line, stdin) != NULL) {
    if (!send_line(&keyboard, line)) {
      status = 2;
    } else if (wl_display_roundtrip(display) < 0) {
      fprintf(stderr, "wayland_keys: the compositor went away\n");
      status = 1;
    } else {
      puts("done");
      fflush(stdout);
    }
  }
  // Disconnecting frees no proxy: each goes by its own destructor first.
  zwp_virtual_keyboard_v1_destroy(keyboard.device);
  wl_display_roundtrip(display);
  zwp_virtual_keyboard_manager_v1_destroy(manager);
  wl_seat_destroy(seat);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  xkb_state_unref(keyboard.state);
  xkb_keymap_unref(keyboard.keymap);
  xkb_context_unref(context);
  return status;
}
