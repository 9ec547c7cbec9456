// risk-clipboard-holder: keeps the calculator's clipboard contents on the X11 CLIPBOARD after the
// calculator has ended, and serves them until another program takes the clipboard and the INCR
// transfers then under way have ended, or the X connection closes. Only the calculator starts it
// (clipboard_hand_off.cpp): the payload is on descriptor 3, the ready pipe on descriptor 4, where
// given the go pipe on descriptor 5, and it is already in a session of its own.

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "desktop/clipboard/holder/holder_process.h"

namespace {

using risk::holder::Fail;
using risk::holder::Target;

constexpr std::string_view kName = "risk-clipboard-holder";
// A requestor that asks for no chunk in this time has gone or hung: its transfer is dropped.
constexpr auto kStallLimit = std::chrono::seconds(10);

using Clock = std::chrono::steady_clock;

using EventPtr = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;

EventPtr WaitForEvent(xcb_connection_t* connection) {
  return EventPtr(xcb_wait_for_event(connection), &std::free);
}

std::vector<xcb_atom_t> InternAtoms(xcb_connection_t* connection,
                                    const std::vector<std::string>& names) {
  std::vector<xcb_intern_atom_cookie_t> cookies;
  cookies.reserve(names.size());
  for (const std::string& name : names) {
    cookies.push_back(
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()));
  }
  std::vector<xcb_atom_t> atoms;
  for (const xcb_intern_atom_cookie_t cookie : cookies) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr) Fail("cannot intern atoms");
    atoms.push_back(reply->atom);
    std::free(reply);
  }
  return atoms;
}

class Holder {
 public:
  // The targets point into the payload's bytes, which outlive the holder object.
  Holder(xcb_connection_t* connection, std::vector<Target> targets)
      : connection_(connection), targetsInPayload_(std::move(targets)) {}

  // Takes CLIPBOARD with a real server time, so that readers and the previous owner can order
  // the change, and checks that the server gave it to us.
  void TakeClipboard(int screenNumber) {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    // Data goes in one property wherever a request can carry it (BIG-REQUESTS, which this call
    // turns on: 16 MiB on Xorg and XWayland), as Qt's xcb clipboard sends it, and in INCR
    // chunks only beyond. xclip 0.13 takes any property's new value on its window for the next
    // chunk, and KWin 5.27 writes _KDE_NET_WM_USER_CREATION_TIME on every new window: mid-INCR,
    // xclip then ends early with exit 0. A ChangeProperty request has 24 bytes of its own, 28 as
    // a big request.
    maxChunk_ = std::size_t{xcb_get_maximum_request_length(connection_)} * 4 - 28;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screenNumber && screens.rem > 1; ++i) xcb_screen_next(&screens);

    std::vector<std::string> names = {"CLIPBOARD", "TARGETS",  "TIMESTAMP",
                                      "INCR",      "MULTIPLE", "ATOM_PAIR"};
    for (const Target& target : targetsInPayload_) names.emplace_back(target.name);
    const std::vector<xcb_atom_t> atoms = InternAtoms(connection_, names);
    clipboard_ = atoms[0];
    targets_ = atoms[1];
    timestamp_ = atoms[2];
    incr_ = atoms[3];
    multiple_ = atoms[4];
    atomPair_ = atoms[5];
    for (std::size_t i = 0; i < targetsInPayload_.size(); ++i) {
      const xcb_atom_t atom = atoms[6 + i];
      if (atom == targets_ || atom == timestamp_ || atom == incr_ || atom == multiple_) {
        Fail("reserved target name in the payload");
      }
      served_.emplace_back(atom, targetsInPayload_[i].bytes);
    }

    window_ = xcb_generate_id(connection_);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    // Naming the window also yields the PropertyNotify whose time we own the clipboard from.
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(kName.size()), kName.data());
    xcb_flush(connection_);
    for (;;) {
      EventPtr event = WaitForEvent(connection_);
      if (!event) Fail("X connection lost");
      if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        if (notify->window == window_) {
          ownedSince_ = notify->time;
          break;
        }
      }
    }

    xcb_set_selection_owner(connection_, window_, clipboard_, ownedSince_);
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, clipboard_), nullptr);
    const bool ours = owner != nullptr && owner->owner == window_;
    std::free(owner);
    if (!ours) Fail("the X server did not give CLIPBOARD to the holder");
  }

  // Serves until another program has taken CLIPBOARD and no transfer is left, or the
  // connection ends. A transfer begun goes on after the loss while its requestor asks for
  // chunks (the ICCCM asks an owner to finish it).
  void Serve() {
    for (;;) {
      while (EventPtr event = EventPtr(xcb_poll_for_event(connection_), &std::free)) {
        Handle(*event);
      }
      if (xcb_connection_has_error(connection_) != 0) return;
      DropStalled();
      xcb_flush(connection_);
      // A flush that had to wait for the socket reads the events that came meanwhile.
      if (EventPtr queued = EventPtr(xcb_poll_for_queued_event(connection_), &std::free)) {
        Handle(*queued);
        continue;
      }
      if (!owned_ && transfers_.empty()) return;
      pollfd waiting{xcb_get_file_descriptor(connection_), POLLIN, 0};
      if (poll(&waiting, 1, PollTimeout()) < 0 && errno != EINTR) return;
    }
  }

 private:
  struct Transfer {
    xcb_atom_t type;
    std::string_view bytes;
    std::size_t offset;
    Clock::time_point lastAsked;
  };
  using TransferKey = std::pair<xcb_window_t, xcb_atom_t>;

  void Handle(const xcb_generic_event_t& event) {
    switch (event.response_type & 0x7F) {
      case 0:
        Forget(reinterpret_cast<const xcb_generic_error_t&>(event));
        break;
      case XCB_SELECTION_REQUEST:
        Answer(reinterpret_cast<const xcb_selection_request_event_t&>(event));
        break;
      case XCB_PROPERTY_NOTIFY:
        Continue(reinterpret_cast<const xcb_property_notify_event_t&>(event));
        break;
      case XCB_SELECTION_CLEAR:
        if (reinterpret_cast<const xcb_selection_clear_event_t&>(event).selection == clipboard_)
          owned_ = false;
        break;
      default:
        break;
    }
  }

  // Until the first transfer would stall; without transfers, until the next event.
  int PollTimeout() const {
    if (transfers_.empty()) return -1;
    Clock::time_point first = Clock::time_point::max();
    for (const auto& [key, transfer] : transfers_) first = std::min(first, transfer.lastAsked);
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(first + kStallLimit - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
  }

  void DropStalled() {
    const Clock::time_point now = Clock::now();
    std::vector<xcb_window_t> requestors;
    std::erase_if(transfers_, [&](const auto& entry) {
      if (now - entry.second.lastAsked < kStallLimit) return false;
      requestors.push_back(entry.first.first);
      return true;
    });
    for (const xcb_window_t requestor : requestors) StopWatching(requestor);
  }

  void Answer(const xcb_selection_request_event_t& request) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = XCB_NONE;
    // Served whatever the request's time: a caller that waited for the calculator to end may
    // still carry a timestamp from before we took the clipboard.
    if (request.selection == clipboard_) {
      const xcb_atom_t property = request.property != XCB_NONE ? request.property : request.target;
      const bool converted = request.target == multiple_
                                 ? ConvertEach(request.requestor, request.property)
                                 : Convert(request.requestor, property, request.target);
      if (converted) notify.property = property;
    }
    // SendEvent carries 32 bytes, more than the event's structure.
    char event[32] = {};
    static_assert(sizeof notify <= sizeof event);
    std::memcpy(event, &notify, sizeof notify);
    xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, event);
  }

  // MULTIPLE (ICCCM 2.6.2): the requestor's property lists (target, property) atom pairs; each
  // pair is converted as a single request would be, and a pair that cannot be gets None as its
  // property in the list written back.
  bool ConvertEach(xcb_window_t requestor, xcb_atom_t listProperty) {
    if (listProperty == XCB_NONE) return false;
    using ReplyPtr = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;
    const ReplyPtr list(
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 0, requestor, listProperty,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
                               nullptr),
        &std::free);
    if (!list || list->format != 32) return false;
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
    std::vector<xcb_atom_t> pairs(values,
                                  values + xcb_get_property_value_length(list.get()) / 4 / 2 * 2);
    bool refused = false;
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
      const xcb_atom_t target = pairs[i];
      const xcb_atom_t property = pairs[i + 1];
      if (property == XCB_NONE || target == multiple_ || !Convert(requestor, property, target)) {
        pairs[i + 1] = XCB_NONE;
        refused = true;
      }
    }
    if (refused) {
      xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, listProperty,
                          list->type != XCB_NONE ? list->type : atomPair_, 32,
                          static_cast<std::uint32_t>(pairs.size()), pairs.data());
    }
    return true;
  }

  bool Convert(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t target) {
    if (target == targets_) {
      std::vector<xcb_atom_t> list = {targets_, timestamp_, multiple_};
      for (const auto& [atom, bytes] : served_) list.push_back(atom);
      xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM,
                          32, static_cast<std::uint32_t>(list.size()), list.data());
      return true;
    }
    if (target == timestamp_) {
      xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_INTEGER,
                          32, 1, &ownedSince_);
      return true;
    }
    for (const auto& [atom, bytes] : served_) {
      if (atom != target) continue;
      if (bytes.size() <= maxChunk_) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, property, target, 8,
                            static_cast<std::uint32_t>(bytes.size()), bytes.data());
      } else {
        // The requestor deletes the INCR property to ask for each chunk, so we watch its window.
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection_, requestor, XCB_CW_EVENT_MASK, &events);
        const auto lower_bound =
            static_cast<std::uint32_t>(std::min<std::size_t>(bytes.size(), UINT32_MAX));
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, property, incr_, 32, 1,
                            &lower_bound);
        transfers_[{requestor, property}] = Transfer{target, bytes, 0, Clock::now()};
      }
      return true;
    }
    return false;
  }

  void Continue(const xcb_property_notify_event_t& notify) {
    if (notify.state != XCB_PROPERTY_DELETE) return;
    const auto found = transfers_.find({notify.window, notify.atom});
    if (found == transfers_.end()) return;
    Transfer& transfer = found->second;
    const std::size_t chunk = std::min(maxChunk_, transfer.bytes.size() - transfer.offset);
    // A chunk of zero bytes tells the requestor that the data is complete.
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, notify.window, notify.atom,
                        transfer.type, 8, static_cast<std::uint32_t>(chunk),
                        transfer.bytes.data() + transfer.offset);
    transfer.offset += chunk;
    transfer.lastAsked = Clock::now();
    if (chunk == 0) {
      transfers_.erase(found);
      StopWatching(notify.window);
    }
  }

  // A requestor window that went away mid-transfer.
  void Forget(const xcb_generic_error_t& error) {
    if (error.error_code != XCB_WINDOW) return;
    std::erase_if(transfers_,
                  [&](const auto& entry) { return entry.first.first == error.resource_id; });
  }

  void StopWatching(xcb_window_t requestor) {
    for (const auto& [key, transfer] : transfers_) {
      if (key.first == requestor) return;
    }
    const std::uint32_t events = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(connection_, requestor, XCB_CW_EVENT_MASK, &events);
  }

  xcb_connection_t* connection_;
  std::vector<Target> targetsInPayload_;
  std::vector<std::pair<xcb_atom_t, std::string_view>> served_;
  std::map<TransferKey, Transfer> transfers_;
  std::size_t maxChunk_ = 0;
  xcb_window_t window_ = XCB_NONE;
  xcb_timestamp_t ownedSince_ = XCB_CURRENT_TIME;
  bool owned_ = true;
  xcb_atom_t clipboard_ = XCB_NONE;
  xcb_atom_t targets_ = XCB_NONE;
  xcb_atom_t timestamp_ = XCB_NONE;
  xcb_atom_t incr_ = XCB_NONE;
  xcb_atom_t multiple_ = XCB_NONE;
  xcb_atom_t atomPair_ = XCB_NONE;
};

}  // namespace

int main() {
  std::string payload;
  std::vector<Target> targets = risk::holder::BeginHolding(kName, payload);

  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(connection) != 0) Fail("cannot connect to the X server");

  Holder holder(connection, std::move(targets));
  holder.TakeClipboard(screenNumber);
  risk::holder::ReportReady();
  // Requests wait in the connection meanwhile; none is refused.
  risk::holder::AwaitGo();
  holder.Serve();
  // A round trip, so that the server has handled our last requests (a transfer's closing
  // chunk) before we go: closing a socket with events unread lets the server drop the rest.
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  xcb_disconnect(connection);
  return 0;
}
