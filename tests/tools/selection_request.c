/* selection_request: an X11 selection client for the clipboard tests, doing what no tool here
 * does (MULTIPLE, a taker that reports the requests it gets, the owner as the server knows it).
 *
 *   selection_request [-s SELECTION] owner          the owner's window, 0 for none
 *   selection_request [-s SELECTION] get TARGET     the converted bytes on standard output
 *                                                   (INCR followed); exit 1 when refused
 *   selection_request [-s SELECTION] multiple TARGET...
 *       one MULTIPLE request with a property per target; per pair a line "TARGET TYPE LENGTH"
 *       (TYPE None for a conversion the owner refused) followed by the LENGTH bytes
 *   selection_request [-s SELECTION] take [TEXT]
 *       owns the selection, prints "owned" once the server says so, then "request TARGET" for
 *       each request; serves TEXT as UTF8_STRING and STRING (without TEXT it never answers);
 *       ends on SelectionClear ("cleared") or when standard input ends.
 *   selection_request mark-new-windows
 *       writes _KDE_NET_WM_USER_CREATION_TIME once on every new top-level window, as KWin 5.27
 *       does, here at the worst moment for a reader: its first deletion of a property, which
 *       asks for an INCR transfer's first chunk; prints "watching" once it watches, ends when
 *       standard input ends.
 * Exit 3 when the display fails or no answer comes in 10 s. */

#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <xcb/xcb.h>

enum { kNoAnswer = 3, kTimeoutMs = 10000 };

static xcb_connection_t* x;
static xcb_window_t window;

static void Die(const char* why) {
  fprintf(stderr, "selection_request: %s\n", why);
  exit(kNoAnswer);
}

static xcb_atom_t Atom(const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, (uint16_t)strlen(name), name), NULL);
  if (!reply) Die("cannot intern an atom");
  const xcb_atom_t atom = reply->atom;
  free(reply);
  return atom;
}

static void PrintAtomName(xcb_atom_t atom) {
  if (atom == XCB_ATOM_NONE) {
    fputs("None", stdout);
    return;
  }
  xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(x, xcb_get_atom_name(x, atom), NULL);
  if (!reply) Die("cannot name an atom");
  fwrite(xcb_get_atom_name_name(reply), 1, (size_t)xcb_get_atom_name_name_length(reply), stdout);
  free(reply);
}

/* The next event, or NULL on standard input's end when watching it; dies after the timeout. */
static xcb_generic_event_t* NextEvent(int watchStdin) {
  for (;;) {
    xcb_generic_event_t* event = xcb_poll_for_event(x);
    if (event) return event;
    if (xcb_connection_has_error(x)) Die("X connection lost");
    struct pollfd fds[2] = {{xcb_get_file_descriptor(x), POLLIN, 0}, {0, POLLIN, 0}};
    const int ready = poll(fds, watchStdin ? 2 : 1, watchStdin ? -1 : kTimeoutMs);
    if (ready == 0) Die("no answer in time");
    if (watchStdin && fds[1].revents) {
      char buffer[256];
      if (read(0, buffer, sizeof buffer) <= 0) return NULL;
    }
  }
}

static xcb_get_property_reply_t* TakeProperty(xcb_atom_t property) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      x, xcb_get_property(x, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
      NULL);
  if (!reply) Die("cannot read a property");
  return reply;
}

/* Waits for a property's new value, as INCR's chunks come. */
static void AwaitNewValue(xcb_atom_t property) {
  for (;;) {
    xcb_generic_event_t* event = NextEvent(0);
    const xcb_property_notify_event_t* notify = (const xcb_property_notify_event_t*)event;
    const int found = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
                      notify->atom == property && notify->state == XCB_PROPERTY_NEW_VALUE;
    free(event);
    if (found) return;
  }
}

/* The property's bytes, read and deleted, the chunks of an INCR transfer joined. */
static char* ReadProperty(xcb_atom_t property, xcb_atom_t incr, xcb_atom_t* type, size_t* size) {
  xcb_get_property_reply_t* reply = TakeProperty(property);
  *type = reply->type;
  *size = 0;
  char* bytes = NULL;
  if (reply->type == incr) {
    free(reply);
    for (;;) {
      AwaitNewValue(property);
      reply = TakeProperty(property);
      const size_t length = (size_t)xcb_get_property_value_length(reply);
      *type = reply->type;
      if (length == 0) break;
      bytes = realloc(bytes, *size + length);
      if (!bytes) Die("out of memory");
      memcpy(bytes + *size, xcb_get_property_value(reply), length);
      *size += length;
      free(reply);
    }
  } else {
    *size = (size_t)xcb_get_property_value_length(reply);
    bytes = malloc(*size + 1);
    if (!bytes) Die("out of memory");
    memcpy(bytes, xcb_get_property_value(reply), *size);
  }
  free(reply);
  xcb_flush(x);
  return bytes;
}

/* Asks for a conversion; the property the owner named, XCB_ATOM_NONE when it refused. */
static xcb_atom_t Convert(xcb_atom_t selection, xcb_atom_t target, xcb_atom_t property) {
  xcb_convert_selection(x, window, selection, target, property, XCB_CURRENT_TIME);
  xcb_flush(x);
  for (;;) {
    xcb_generic_event_t* event = NextEvent(0);
    if ((event->response_type & 0x7F) == XCB_SELECTION_NOTIFY) {
      const xcb_atom_t named = ((const xcb_selection_notify_event_t*)event)->property;
      free(event);
      return named;
    }
    free(event);
  }
}

static int Get(xcb_atom_t selection, const char* targetName) {
  const xcb_atom_t property = Atom("RISK_SELECTION");
  if (Convert(selection, Atom(targetName), property) == XCB_ATOM_NONE) return 1;
  xcb_atom_t type;
  size_t size;
  char* bytes = ReadProperty(property, Atom("INCR"), &type, &size);
  if (type == Atom("ATOM")) {
    for (size_t i = 0; i + 4 <= size; i += 4) {
      xcb_atom_t atom;
      memcpy(&atom, bytes + i, 4);
      PrintAtomName(atom);
      putchar('\n');
    }
  } else {
    fwrite(bytes, 1, size, stdout);
  }
  free(bytes);
  return 0;
}

static int Multiple(xcb_atom_t selection, int count, char** targetNames) {
  const xcb_atom_t incr = Atom("INCR");
  xcb_atom_t* pairs = calloc((size_t)count * 2, sizeof *pairs);
  if (!pairs) Die("out of memory");
  for (int i = 0; i < count; ++i) {
    char name[32];
    snprintf(name, sizeof name, "RISK_PAIR_%d", i);
    pairs[2 * i] = Atom(targetNames[i]);
    pairs[2 * i + 1] = Atom(name);
  }
  const xcb_atom_t list = Atom("RISK_MULTIPLE");
  xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, list, Atom("ATOM_PAIR"), 32,
                      (uint32_t)count * 2, pairs);
  if (Convert(selection, Atom("MULTIPLE"), list) == XCB_ATOM_NONE) return 1;
  xcb_atom_t type;
  size_t size;
  xcb_atom_t* answered = (xcb_atom_t*)ReadProperty(list, incr, &type, &size);
  if (size != (size_t)count * 8) Die("the owner changed the length of the pair list");
  for (int i = 0; i < count; ++i) {
    fputs(targetNames[i], stdout);
    size = 0;
    type = XCB_ATOM_NONE;
    char* bytes = NULL;
    if (answered[2 * i + 1] != XCB_ATOM_NONE)
      bytes = ReadProperty(pairs[2 * i + 1], incr, &type, &size);
    putchar(' ');
    PrintAtomName(type);
    printf(" %zu\n", size);
    if (bytes) fwrite(bytes, 1, size, stdout);
    free(bytes);
  }
  free(answered);
  free(pairs);
  return 0;
}

static void Answer(const xcb_selection_request_event_t* request, const char* text) {
  const xcb_atom_t utf8 = Atom("UTF8_STRING");
  const xcb_atom_t targets = Atom("TARGETS");
  const xcb_atom_t property = request->property ? request->property : request->target;
  xcb_selection_notify_event_t notify;
  memset(&notify, 0, sizeof notify);
  notify.response_type = XCB_SELECTION_NOTIFY;
  notify.time = request->time;
  notify.requestor = request->requestor;
  notify.selection = request->selection;
  notify.target = request->target;
  notify.property = property;
  if (request->target == targets) {
    const xcb_atom_t list[] = {targets, utf8, XCB_ATOM_STRING};
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, request->requestor, property, XCB_ATOM_ATOM, 32,
                        3, list);
  } else if (request->target == utf8 || request->target == XCB_ATOM_STRING) {
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, request->requestor, property, request->target, 8,
                        (uint32_t)strlen(text), text);
  } else {
    notify.property = XCB_ATOM_NONE;
  }
  xcb_send_event(x, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT, (const char*)&notify);
}

static int Take(xcb_atom_t selection, const char* text) {
  /* A property change yields the server time that the selection is owned from. */
  xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 5,
                      "taker");
  xcb_flush(x);
  xcb_timestamp_t since = XCB_CURRENT_TIME;
  while (since == XCB_CURRENT_TIME) {
    xcb_generic_event_t* event = NextEvent(0);
    if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY)
      since = ((const xcb_property_notify_event_t*)event)->time;
    free(event);
  }
  xcb_set_selection_owner(x, window, selection, since);
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, selection), NULL);
  if (!owner || owner->owner != window) Die("the server did not give the selection");
  free(owner);
  puts("owned");
  fflush(stdout);
  for (;;) {
    xcb_generic_event_t* event = NextEvent(1);
    if (!event) {
      /* Requests that came before the end, delivered behind a round trip. */
      free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), NULL));
      event = xcb_poll_for_event(x);
      if (!event) return 0;
    }
    const int type = event->response_type & 0x7F;
    if (type == XCB_SELECTION_REQUEST) {
      const xcb_selection_request_event_t* request = (const xcb_selection_request_event_t*)event;
      fputs("request ", stdout);
      PrintAtomName(request->target);
      putchar('\n');
      fflush(stdout);
      if (text) Answer(request, text);
      xcb_flush(x);
    } else if (type == XCB_SELECTION_CLEAR) {
      puts("cleared");
      free(event);
      return 0;
    }
    free(event);
  }
}

static int MarkNewWindows(xcb_window_t root) {
  const xcb_atom_t mark = Atom("_KDE_NET_WM_USER_CREATION_TIME");
  const uint32_t substructure = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &substructure);
  free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), NULL));
  puts("watching");
  fflush(stdout);
  for (;;) {
    xcb_generic_event_t* event = NextEvent(1);
    if (!event) return 0;
    const int type = event->response_type & 0x7F;
    if (type == XCB_CREATE_NOTIFY) {
      const xcb_create_notify_event_t* created = (const xcb_create_notify_event_t*)event;
      if (created->parent == root && !created->override_redirect) {
        const uint32_t properties = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(x, created->window, XCB_CW_EVENT_MASK, &properties);
      }
    } else if (type == XCB_PROPERTY_NOTIFY) {
      const xcb_property_notify_event_t* notify = (const xcb_property_notify_event_t*)event;
      if (notify->state == XCB_PROPERTY_DELETE) {
        const uint32_t none = XCB_EVENT_MASK_NO_EVENT;
        xcb_change_window_attributes(x, notify->window, XCB_CW_EVENT_MASK, &none);
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, notify->window, mark, XCB_ATOM_CARDINAL, 32,
                            1, &notify->time);
      }
    }
    /* Errors, of windows gone meanwhile, are left unread. */
    free(event);
    xcb_flush(x);
  }
}

int main(int argc, char** argv) {
  const char* selectionName = "CLIPBOARD";
  int next = 1;
  if (argc > 2 && strcmp(argv[1], "-s") == 0) {
    selectionName = argv[2];
    next = 3;
  }
  if (next >= argc) {
    fprintf(
        stderr,
        "usage: selection_request [-s SELECTION] owner|get|multiple|take|mark-new-windows ...\n");
    return 2;
  }
  int screenNumber = 0;
  x = xcb_connect(NULL, &screenNumber);
  if (xcb_connection_has_error(x)) Die("cannot open the display");
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
  for (int i = 0; i < screenNumber && screens.rem > 1; ++i) xcb_screen_next(&screens);
  window = xcb_generate_id(x);
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  const xcb_atom_t selection = Atom(selectionName);
  const char* command = argv[next];
  int code = 2;
  if (strcmp(command, "owner") == 0 && next + 1 == argc) {
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, selection), NULL);
    if (!owner) Die("cannot ask for the owner");
    printf("%u\n", owner->owner);
    free(owner);
    code = 0;
  } else if (strcmp(command, "get") == 0 && next + 2 == argc) {
    code = Get(selection, argv[next + 1]);
  } else if (strcmp(command, "multiple") == 0 && next + 1 < argc) {
    code = Multiple(selection, argc - next - 1, argv + next + 1);
  } else if (strcmp(command, "mark-new-windows") == 0 && next + 1 == argc) {
    code = MarkNewWindows(screens.data->root);
  } else if (strcmp(command, "take") == 0 && next + 2 >= argc) {
    code = Take(selection, next + 1 < argc ? argv[next + 1] : NULL);
  } else {
    fprintf(stderr, "selection_request: unknown command or arguments\n");
  }
  fflush(stdout);
  /* A round trip before we go: the server drops what a closed connection left unread, such as
   * the answer to the last request before a SelectionClear. */
  free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), NULL));
  xcb_disconnect(x);
  return code;
}
