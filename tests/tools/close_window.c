/* close_window WINDOW_ID: asks a top-level window to close, as a window manager's close button
 * does, with a WM_DELETE_WINDOW client message. */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xcb/xcb.h>

static xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, (uint16_t)strlen(name), name), NULL);
  const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
  free(reply);
  return atom;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: close_window WINDOW_ID\n");
    return 2;
  }
  xcb_connection_t* x = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(x)) {
    fprintf(stderr, "close_window: cannot open the display\n");
    return 1;
  }
  xcb_client_message_event_t message;
  memset(&message, 0, sizeof message);
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = (xcb_window_t)strtoul(argv[1], NULL, 0);
  message.type = Atom(x, "WM_PROTOCOLS");
  message.data.data32[0] = Atom(x, "WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(x, 0, message.window, XCB_EVENT_MASK_NO_EVENT, (const char*)&message);
  // A round trip, so that the server has handled the message before the connection goes.
  free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), NULL));
  xcb_disconnect(x);
  return 0;
}
