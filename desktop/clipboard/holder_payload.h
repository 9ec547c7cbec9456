#pragma once
// What the program hands to risk-clipboard-holder: the clipboard's targets with their bytes.
// Shared by both sides; no Qt, so the holder stays a small program of its own.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace risk::holder {

// Descriptors the holder finds open when it starts: the payload (read to its end) and the
// pipe on which it answers with one line, kReadyPrefix and its PID, or kErrorPrefix and why.
inline constexpr int kPayloadFd = 3;
inline constexpr int kReadyFd = 4;
// Where open, the holder answers no request until it reads the end of this pipe, which the
// program closes once it has done what must come between the holder's taking of the clipboard
// and its first answer (at most kGoTimeoutMs).
inline constexpr int kGoFd = 5;
inline constexpr int kGoTimeoutMs = 1000;
inline constexpr std::string_view kReadyPrefix = "OK ";
inline constexpr std::string_view kErrorPrefix = "ERR ";

// Views only: an image is megabytes, copied once into the payload and never out of it.
struct Target {
  std::string_view name;  // an X atom name: UTF8_STRING, image/png, ...
  std::string_view bytes;
};

// Layout, integers little-endian: "RCH1", u32 count, then per target
// u32 name length, the name, u64 data length, the data. Nothing may follow.
std::string EncodePayload(std::span<const Target> targets);

// Views into `payload`. Empty when it is not a whole payload or a name is empty or repeated.
std::optional<std::vector<Target>> DecodePayload(std::string_view payload);

}  // namespace risk::holder
