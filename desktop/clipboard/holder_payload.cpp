/*
 * Turns a list of targets into one byte string and back, writing and reading each integer
 * little-endian one byte at a time. EncodePayload sums the sizes first so that its appends fit the
 * reserved buffer. DecodePayload walks a string_view whose front each Take helper consumes,
 * failing when too few bytes are left. It rejects a wrong prefix, an empty or repeated name, a
 * short field or trailing bytes. The decoded targets are views into the input, so that input must
 * outlive them.
 */
#include "desktop/clipboard/holder_payload.h"

#include <cstdint>
#include <set>

namespace risk::holder {
namespace {

constexpr std::string_view kMagic = "RCH1";

void PutUnsigned(std::string& out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) {
    // Byte i holds bits 8i to 8i+7, so 258 with size 4 comes out as 02 01 00 00; higher bytes
    // beyond size are dropped.
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
  }
}

// Reads from the front of `in`; false when it is too short.
bool TakeUnsigned(std::string_view& in, int size, std::uint64_t& value) {
  if (in.size() < static_cast<std::size_t>(size)) return false;
  value = 0;
  for (int i = 0; i < size; ++i) {
    // The cast through unsigned char makes a byte 0xFF add 255 rather than a sign-extended
    // negative value.
    value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[static_cast<std::size_t>(i)]))
             << (8 * i);
  }
  in.remove_prefix(static_cast<std::size_t>(size));
  return true;
}

bool TakeBytes(std::string_view& in, std::uint64_t size, std::string_view& out) {
  // Compared in 64 bits before the narrowing casts, so a declared length larger than the rest
  // fails here.
  if (in.size() < size) return false;
  out = in.substr(0, static_cast<std::size_t>(size));
  in.remove_prefix(static_cast<std::size_t>(size));
  return true;
}

}  // namespace

std::string EncodePayload(std::span<const Target> targets) {
  std::size_t size = kMagic.size() + 4;
  // 4 and 8 are the widths of each target's name length and data length.
  for (const Target& target : targets) size += 4 + target.name.size() + 8 + target.bytes.size();
  std::string out;
  out.reserve(size);
  out += kMagic;
  PutUnsigned(out, targets.size(), 4);
  for (const Target& target : targets) {
    PutUnsigned(out, target.name.size(), 4);
    out += target.name;
    PutUnsigned(out, target.bytes.size(), 8);
    out += target.bytes;
  }
  return out;
}

std::optional<std::vector<Target>> DecodePayload(std::string_view in) {
  if (!in.starts_with(kMagic)) return std::nullopt;
  in.remove_prefix(kMagic.size());
  std::uint64_t count = 0;
  if (!TakeUnsigned(in, 4, count)) return std::nullopt;
  std::vector<Target> targets;
  std::set<std::string_view> names;
  for (std::uint64_t i = 0; i < count; ++i) {
    Target target;
    std::uint64_t size = 0;
    if (!TakeUnsigned(in, 4, size) || size == 0 || !TakeBytes(in, size, target.name))
      return std::nullopt;
    if (!TakeUnsigned(in, 8, size) || !TakeBytes(in, size, target.bytes)) return std::nullopt;
    // The set holds views into the input, so a repeated name fails without copying any name.
    if (!names.insert(target.name).second) return std::nullopt;
    targets.push_back(target);
  }
  if (!in.empty()) return std::nullopt;
  return targets;
}

}  // namespace risk::holder
