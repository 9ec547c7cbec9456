// risk-wayland-clipboard-holder: keeps the calculator's clipboard contents as the Wayland
// selection after the calculator has ended, through the wlroots data-control protocol (no
// surface, no keyboard focus), and serves them until another client has taken the selection and
// the transfers then under way have ended, or the display connection ends. Started by the
// calculator only, like risk-clipboard-holder.

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <wayland-client.h>

#include "desktop/clipboard/holder/holder_process.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"

namespace {

using risk::holder::Fail;
using risk::holder::Target;

constexpr std::string_view kName = "risk-wayland-clipboard-holder";
// A reader that takes no byte in this time has hung: its transfer is dropped.
constexpr auto kStallLimit = std::chrono::seconds(10);
// One write per turn of the loop and reader, so that no reader waits for another.
constexpr std::size_t kMaxWrite = 65536;

using Clock = std::chrono::steady_clock;

// One reader's transfer: the bytes go out as fast as the reader takes them, never blocking.
struct Transfer {
  int fd;
  std::string_view rest;
  Clock::time_point lastTaken;
};

class Holder {
 public:
  explicit Holder(std::vector<Target> targets) : targets_(std::move(targets)) {
    for (const Target& target : targets_) offered_.emplace(target.name);
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

  ~Holder() {
    for (const Transfer& transfer : transfers_) close(transfer.fd);
    // Disconnecting frees no proxy: each goes by its own destructor first.
    for (const auto& [offer, types] : offers_) zwlr_data_control_offer_v1_destroy(offer);
    if (source_ != nullptr) zwlr_data_control_source_v1_destroy(source_);
    if (device_ != nullptr) zwlr_data_control_device_v1_destroy(device_);
    if (manager_ != nullptr) zwlr_data_control_manager_v1_destroy(manager_);
    if (seat_ != nullptr) wl_seat_destroy(seat_);
    if (registry_ != nullptr) wl_registry_destroy(registry_);
    if (display_ != nullptr) wl_display_disconnect(display_);
  }

  void Connect() {
    display_ = wl_display_connect(nullptr);
    if (display_ == nullptr) Fail("cannot connect to the Wayland display");
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    if (wl_display_roundtrip(display_) < 0) Fail("Wayland connection lost");
    if (seat_ == nullptr) Fail("the compositor offers no seat");
    if (manager_ == nullptr) Fail("the compositor offers no data-control manager");
  }

  // Sets the selection and answers only once the compositor reports it as ours.
  void TakeSelection() {
    device_ = zwlr_data_control_manager_v1_get_data_device(manager_, seat_);
    zwlr_data_control_device_v1_add_listener(device_, &kDeviceListener, this);
    // The selection event that binding the device brings is someone else's.
    if (wl_display_roundtrip(display_) < 0) Fail("Wayland connection lost");
    source_ = zwlr_data_control_manager_v1_create_data_source(manager_);
    zwlr_data_control_source_v1_add_listener(source_, &kSourceListener, this);
    for (const Target& target : targets_) {
      const std::string name(target.name);
      zwlr_data_control_source_v1_offer(source_, name.c_str());
    }
    zwlr_data_control_device_v1_set_selection(device_, source_);
    selectionSet_ = true;
    while (!selectionOurs_ && !cancelled_) {
      if (wl_display_roundtrip(display_) < 0) Fail("Wayland connection lost");
    }
    if (cancelled_) Fail("the compositor did not give the selection to the holder");
  }

  // Serves until another client has taken the selection and every reader then busy has its
  // bytes or has stopped taking them, or the connection ends.
  void Serve() {
    for (;;) {
      DropStalled();
      if (cancelled_ && transfers_.empty()) return;
      while (wl_display_prepare_read(display_) != 0) {
        if (wl_display_dispatch_pending(display_) < 0) return;
      }
      const bool unsent = wl_display_flush(display_) < 0 && errno == EAGAIN;
      std::vector<pollfd> waiting;
      waiting.push_back(
          {wl_display_get_fd(display_), static_cast<short>(POLLIN | (unsent ? POLLOUT : 0)), 0});
      for (const Transfer& transfer : transfers_) waiting.push_back({transfer.fd, POLLOUT, 0});
      if (poll(waiting.data(), waiting.size(), PollTimeout()) < 0 && errno != EINTR) {
        wl_display_cancel_read(display_);
        return;
      }
      if ((waiting[0].revents & POLLIN) != 0) {
        if (wl_display_read_events(display_) < 0) return;
      } else {
        wl_display_cancel_read(display_);
        if ((waiting[0].revents & (POLLERR | POLLHUP)) != 0) return;
      }
      // Before dispatching, which may add transfers behind the ones polled.
      for (std::size_t i = 1; i < waiting.size(); ++i) {
        if (waiting[i].revents != 0) Write(transfers_[i - 1]);
      }
      std::erase_if(transfers_, [](const Transfer& transfer) { return transfer.fd < 0; });
      if (wl_display_dispatch_pending(display_) < 0) return;
    }
  }

 private:
  // Until the first transfer would stall; without transfers, until the next event.
  int PollTimeout() const {
    if (transfers_.empty()) return -1;
    Clock::time_point first = Clock::time_point::max();
    for (const Transfer& transfer : transfers_) first = std::min(first, transfer.lastTaken);
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(first + kStallLimit - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
  }

  void DropStalled() {
    const Clock::time_point now = Clock::now();
    std::erase_if(transfers_, [&](const Transfer& transfer) {
      if (now - transfer.lastTaken < kStallLimit) return false;
      close(transfer.fd);
      return true;
    });
  }

  static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t /*version*/) {
    auto* self = static_cast<Holder*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && self->seat_ == nullptr) {
      self->seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0) {
      self->manager_ = static_cast<zwlr_data_control_manager_v1*>(
          wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
    }
  }
  static void GlobalRemove(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

  static void DataOffer(void* data, zwlr_data_control_device_v1* /*device*/,
                        zwlr_data_control_offer_v1* offer) {
    auto* self = static_cast<Holder*>(data);
    self->offers_[offer];
    zwlr_data_control_offer_v1_add_listener(offer, &kOfferListener, self);
  }
  static void Offer(void* data, zwlr_data_control_offer_v1* offer, const char* mime_type) {
    static_cast<Holder*>(data)->offers_[offer].insert(mime_type);
  }
  // The offer that our own source makes to every data-control client, ourselves included,
  // tells that the compositor has made it the selection.
  static void Selection(void* data, zwlr_data_control_device_v1* /*device*/,
                        zwlr_data_control_offer_v1* offer) {
    auto* self = static_cast<Holder*>(data);
    if (self->selectionSet_ && offer != nullptr && self->offers_[offer] == self->offered_) {
      self->selectionOurs_ = true;
    }
    // Only the offers' types were of use.
    for (const auto& [known, types] : self->offers_) zwlr_data_control_offer_v1_destroy(known);
    self->offers_.clear();
  }
  static void PrimarySelection(void* /*data*/, zwlr_data_control_device_v1* /*device*/,
                               zwlr_data_control_offer_v1* /*offer*/) {
    // Not bound at the version that sends it.
  }
  static void Finished(void* data, zwlr_data_control_device_v1* /*device*/) {
    static_cast<Holder*>(data)->cancelled_ = true;
  }

  static void Send(void* data, zwlr_data_control_source_v1* /*source*/, const char* mime_type,
                   int fd) {
    auto* self = static_cast<Holder*>(data);
    const auto target =
        std::find_if(self->targets_.begin(), self->targets_.end(),
                     [&](const Target& offered) { return offered.name == mime_type; });
    const int flags = fcntl(fd, F_GETFL);
    if (target == self->targets_.end() || flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
      close(fd);
      return;
    }
    self->transfers_.push_back({fd, target->bytes, Clock::now()});
    Write(self->transfers_.back());
  }
  static void Cancelled(void* data, zwlr_data_control_source_v1* /*source*/) {
    static_cast<Holder*>(data)->cancelled_ = true;
  }

  // Writes what the reader takes now; closes the descriptor when all is written or the reader
  // has gone.
  static void Write(Transfer& transfer) {
    while (!transfer.rest.empty()) {
      const ssize_t written =
          write(transfer.fd, transfer.rest.data(), std::min(transfer.rest.size(), kMaxWrite));
      if (written < 0) {
        if (errno == EINTR) continue;
        if (errno == EAGAIN) return;
        break;
      }
      transfer.rest.remove_prefix(static_cast<std::size_t>(written));
      transfer.lastTaken = Clock::now();
      if (static_cast<std::size_t>(written) == kMaxWrite) return;  // the others' turn
    }
    close(transfer.fd);
    transfer.fd = -1;
  }

  static constexpr wl_registry_listener kRegistryListener = {&Global, &GlobalRemove};
  static constexpr zwlr_data_control_device_v1_listener kDeviceListener = {
      &DataOffer, &Selection, &Finished, &PrimarySelection};
  static constexpr zwlr_data_control_offer_v1_listener kOfferListener = {&Offer};
  static constexpr zwlr_data_control_source_v1_listener kSourceListener = {&Send, &Cancelled};

  std::vector<Target> targets_;
  std::set<std::string, std::less<>> offered_;
  std::map<zwlr_data_control_offer_v1*, std::set<std::string, std::less<>>> offers_;
  std::vector<Transfer> transfers_;
  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  zwlr_data_control_manager_v1* manager_ = nullptr;
  zwlr_data_control_device_v1* device_ = nullptr;
  zwlr_data_control_source_v1* source_ = nullptr;
  bool selectionSet_ = false;
  bool selectionOurs_ = false;
  bool cancelled_ = false;
};

}  // namespace

int main() {
  std::string payload;
  std::vector<Target> targets = risk::holder::BeginHolding(kName, payload);
  Holder holder(std::move(targets));
  holder.Connect();
  holder.TakeSelection();
  risk::holder::ReportReady();
  holder.Serve();
  return 0;
}
