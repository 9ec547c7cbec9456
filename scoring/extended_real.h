#pragma once

// A real number with a 64-bit significand, as the x87 extended format holds it, realised in
// integer arithmetic so that results do not depend on the host's long double.
// Every operation forms its exact result and rounds it once to 64 significant bits,
// to nearest with ties to even. Everything is constexpr, so tables can be formed at compile
// time. The exponent range is that of int, far wider than any value
// here needs; infinities, NaNs and subnormal results are outside its domain.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace risk {

class ExtendedReal {
 public:
  constexpr ExtendedReal() = default;

  static constexpr ExtendedReal FromInteger(std::int64_t value);
  // Exact; throws std::invalid_argument for an infinity or a NaN.
  static constexpr ExtendedReal FromDouble(double value);
  // numerator / denominator, rounded; throws std::invalid_argument for a zero denominator.
  static constexpr ExtendedReal Quotient(std::int64_t numerator, std::int64_t denominator);

  friend constexpr ExtendedReal operator*(const ExtendedReal& a, const ExtendedReal& b);
  friend constexpr ExtendedReal operator+(const ExtendedReal& a, const ExtendedReal& b);
  friend constexpr ExtendedReal operator-(const ExtendedReal& a, const ExtendedReal& b);

  // Rounded to double, to nearest with ties to even.
  constexpr double ToDouble() const;
  // Cut toward zero; throws std::overflow_error beyond the int64 range.
  constexpr std::int64_t Truncate() const;
  // To nearest, ties to even; throws std::overflow_error beyond the int64 range.
  constexpr std::int64_t RoundHalfEven() const;

  constexpr bool IsZero() const { return significand_ == 0; }
  constexpr bool IsNegative() const { return negative_; }
  // value = (-1)^negative * significand * 2^exponent, significand's top bit set unless zero.
  constexpr std::uint64_t Significand() const { return significand_; }
  constexpr int Exponent() const { return exponent_; }

 private:
  constexpr ExtendedReal(bool negative, std::uint64_t significand, int exponent)
      : negative_(negative), significand_(significand), exponent_(exponent) {}

  struct Wide;  // an unsigned 128-bit magnitude
  static constexpr ExtendedReal Round(bool negative, Wide magnitude, int exponent, bool sticky);
  static constexpr ExtendedReal Sum(const ExtendedReal& a, const ExtendedReal& b, bool negateB);
  // Splits |value| into its integer part and whether a fraction remains, with the first
  // fractional bit apart (for rounding).
  struct IntegerParts {
    std::uint64_t Integer;
    bool HalfBit;
    bool BelowHalf;
  };
  constexpr IntegerParts Split() const;

  bool negative_ = false;
  std::uint64_t significand_ = 0;
  int exponent_ = 0;
};

namespace extended_detail {

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

constexpr std::uint64_t Magnitude(std::int64_t value) {
  // Also right for the most negative value, whose magnitude has no int64.
  return value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
}

}  // namespace extended_detail

struct ExtendedReal::Wide {
  std::uint64_t High = 0;
  std::uint64_t Low = 0;

  constexpr static Wide Product(std::uint64_t a, std::uint64_t b) {
    // Portable 64 x 64 -> 128 from 32-bit halves.
    const std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + (lowHigh & 0xFFFFFFFFu);
    return {aHigh * bHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xFFFFFFFFu)};
  }

  // Bits 0..127 counted from the lowest; -1 for zero.
  constexpr int HighestBit() const {
    if (High != 0) return 127 - std::countl_zero(High);
    if (Low != 0) return 63 - std::countl_zero(Low);
    return -1;
  }

  constexpr bool Bit(int index) const {
    return index >= 64 ? ((High >> (index - 64)) & 1) != 0 : ((Low >> index) & 1) != 0;
  }

  // Whether any of the bits below `count` is set.
  constexpr bool AnyBelow(int count) const {
    if (count <= 0) return false;
    if (count >= 128) return High != 0 || Low != 0;
    if (count > 64) return Low != 0 || (High & ((std::uint64_t{1} << (count - 64)) - 1)) != 0;
    if (count == 64) return Low != 0;
    return (Low & ((std::uint64_t{1} << count) - 1)) != 0;
  }

  // The 64 bits from `shift` upward; shift in 0..64 and the result must fit.
  constexpr std::uint64_t BitsFrom(int shift) const {
    if (shift == 0) return Low;
    if (shift == 64) return High;
    return (Low >> shift) | (High << (64 - shift));
  }

  constexpr Wide ShiftedLeft(int count) const {
    if (count == 0) return *this;
    if (count >= 64) return {Low << (count - 64), 0};
    return {(High << count) | (Low >> (64 - count)), Low << count};
  }

  constexpr friend Wide operator+(Wide a, Wide b) {
    const std::uint64_t low = a.Low + b.Low;
    return {a.High + b.High + (low < a.Low ? 1 : 0), low};
  }
  constexpr friend Wide operator-(Wide a, Wide b) {
    return {a.High - b.High - (a.Low < b.Low ? 1 : 0), a.Low - b.Low};
  }
};

// `sticky` stands for nonzero bits below bit 0 of `magnitude`; callers that set it give at
// least 66 significant bits, so those bits lie below the rounding position.
constexpr ExtendedReal ExtendedReal::Round(bool negative, Wide magnitude, int exponent,
                                           bool sticky) {
  const int highest = magnitude.HighestBit();
  if (highest < 0) return {};
  if (highest <= 63) {
    const int shift = 63 - highest;
    return {negative, magnitude.Low << shift, exponent - shift};
  }
  const int shift = highest - 63;
  std::uint64_t significand = magnitude.BitsFrom(shift);
  const bool half = magnitude.Bit(shift - 1);
  const bool belowHalf = sticky || magnitude.AnyBelow(shift - 1);
  exponent += shift;
  if (half && (belowHalf || (significand & 1) != 0)) {
    if (++significand == 0) {
      significand = extended_detail::kTopBit;
      ++exponent;
    }
  }
  return {negative, significand, exponent};
}

constexpr ExtendedReal ExtendedReal::FromInteger(std::int64_t value) {
  const std::uint64_t magnitude = extended_detail::Magnitude(value);
  if (magnitude == 0) return {};
  const int shift = std::countl_zero(magnitude);
  return {value < 0, magnitude << shift, -shift};
}

constexpr ExtendedReal ExtendedReal::FromDouble(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0x7FF) throw std::invalid_argument("not a finite number");
  if (biased == 0) return Round(negative, Wide{0, fraction}, -1074, false);  // subnormal
  return {negative, (fraction | (std::uint64_t{1} << 52)) << 11, biased - 1075 - 11};
}

constexpr ExtendedReal ExtendedReal::Quotient(std::int64_t numerator, std::int64_t denominator) {
  if (denominator == 0) throw std::invalid_argument("division by zero");
  const bool negative = (numerator < 0) != (denominator < 0);
  const std::uint64_t divisor = extended_detail::Magnitude(denominator);
  const std::uint64_t dividend = extended_detail::Magnitude(numerator);
  Wide quotient{0, dividend / divisor};
  std::uint64_t remainder = dividend % divisor;
  // Long division until 66 significant bits stand, so the rest only feeds the sticky bit.
  // A divisor below 2^32 takes 32 bits a step; a larger one (remainder << 1 still fits) one.
  const int step = divisor < (std::uint64_t{1} << 32) ? 32 : 1;
  int fractionBits = 0;
  while (remainder != 0 && quotient.HighestBit() < 65) {
    const std::uint64_t shifted = remainder << step;
    quotient = quotient.ShiftedLeft(step) + Wide{0, shifted / divisor};
    remainder = shifted % divisor;
    fractionBits += step;
  }
  return Round(negative, quotient, -fractionBits, remainder != 0);
}

constexpr ExtendedReal operator*(const ExtendedReal& a, const ExtendedReal& b) {
  const bool negative = a.negative_ != b.negative_;
  if (a.IsZero() || b.IsZero()) return {negative, 0, 0};
  // Two normalised significands give a product of 127 or 128 bits: round it here directly.
  const ExtendedReal::Wide product = ExtendedReal::Wide::Product(a.significand_, b.significand_);
  const bool full = (product.High & extended_detail::kTopBit) != 0;
  std::uint64_t significand = full ? product.High : (product.High << 1) | (product.Low >> 63);
  const std::uint64_t rest = full ? product.Low : product.Low << 1;
  int exponent = a.exponent_ + b.exponent_ + (full ? 64 : 63);
  if ((rest & extended_detail::kTopBit) != 0 && ((rest << 1) != 0 || (significand & 1) != 0)) {
    if (++significand == 0) {
      significand = extended_detail::kTopBit;
      ++exponent;
    }
  }
  return {negative, significand, exponent};
}

constexpr ExtendedReal ExtendedReal::Sum(const ExtendedReal& a, const ExtendedReal& b,
                                         bool negateB) {
  const ExtendedReal addend{b.negative_ != negateB, b.significand_, b.exponent_};
  if (addend.IsZero()) return a;
  if (a.IsZero()) return addend;
  const bool aLarger = a.exponent_ > addend.exponent_ ||
                       (a.exponent_ == addend.exponent_ && a.significand_ >= addend.significand_);
  const ExtendedReal& large = aLarger ? a : addend;
  const ExtendedReal& small = aLarger ? addend : a;

  // The larger one's top bit goes to bit 126, so a sum cannot carry out of 128 bits.
  const Wide largeBits = Wide{0, large.significand_}.ShiftedLeft(63);
  const int distance = large.exponent_ - small.exponent_;
  Wide smallBits;
  bool lost = false;
  if (distance <= 63) {
    smallBits = Wide{0, small.significand_}.ShiftedLeft(63 - distance);
  } else if (distance < 127) {
    const int drop = distance - 63;
    smallBits = Wide{0, small.significand_ >> drop};
    lost = (small.significand_ & ((std::uint64_t{1} << drop) - 1)) != 0;
  } else {
    lost = true;
  }
  const int exponent = large.exponent_ - 63;
  if (large.negative_ == small.negative_) {
    return Round(large.negative_, largeBits + smallBits, exponent, lost);
  }
  // Lost bits of the subtrahend borrow one unit and leave a nonzero rest below it.
  const Wide difference = largeBits - smallBits - Wide{0, lost ? 1u : 0u};
  return Round(large.negative_, difference, exponent, lost);
}

constexpr ExtendedReal operator+(const ExtendedReal& a, const ExtendedReal& b) {
  return ExtendedReal::Sum(a, b, false);
}

constexpr ExtendedReal operator-(const ExtendedReal& a, const ExtendedReal& b) {
  return ExtendedReal::Sum(a, b, true);
}

constexpr double ExtendedReal::ToDouble() const {
  if (IsZero()) return negative_ ? -0.0 : 0.0;
  constexpr std::uint64_t dropped = 0x7FF;  // 64 - 53 bits
  constexpr std::uint64_t half = 0x400;
  std::uint64_t kept = significand_ >> 11;
  int exponent = exponent_ + 11;
  const std::uint64_t rest = significand_ & dropped;
  if (rest > half || (rest == half && (kept & 1) != 0)) {
    if (++kept == (std::uint64_t{1} << 53)) {
      kept >>= 1;
      ++exponent;
    }
  }
  const int biased = exponent + 52 + 1023;
  if (biased < 1 || biased > 2046) {
    // Outside the normal range; ldexp gives the infinity or the subnormal.
    const double magnitude = std::ldexp(static_cast<double>(kept), exponent);
    return negative_ ? -magnitude : magnitude;
  }
  const std::uint64_t bits = (negative_ ? extended_detail::kTopBit : 0) |
                             (static_cast<std::uint64_t>(biased) << 52) |
                             (kept & ((std::uint64_t{1} << 52) - 1));
  return std::bit_cast<double>(bits);
}

constexpr ExtendedReal::IntegerParts ExtendedReal::Split() const {
  if (exponent_ > 0 && !IsZero()) throw std::overflow_error("value beyond the integer range");
  if (exponent_ >= 0) return {significand_, false, false};
  const int shift = -exponent_;
  if (shift > 64) return {0, false, significand_ != 0};
  if (shift == 64)
    return {0, (significand_ & extended_detail::kTopBit) != 0,
            (significand_ & ~extended_detail::kTopBit) != 0};
  const std::uint64_t halfMask = std::uint64_t{1} << (shift - 1);
  return {significand_ >> shift, (significand_ & halfMask) != 0,
          (significand_ & (halfMask - 1)) != 0};
}

namespace extended_detail {

constexpr std::int64_t SignedInteger(bool negative, std::uint64_t magnitude) {
  constexpr auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (magnitude > limit + (negative ? 1 : 0)) {
    throw std::overflow_error("value beyond the integer range");
  }
  if (negative) return static_cast<std::int64_t>(~magnitude + 1);
  return static_cast<std::int64_t>(magnitude);
}

}  // namespace extended_detail

constexpr std::int64_t ExtendedReal::Truncate() const {
  return extended_detail::SignedInteger(negative_, Split().Integer);
}

constexpr std::int64_t ExtendedReal::RoundHalfEven() const {
  const IntegerParts parts = Split();
  std::uint64_t integer = parts.Integer;
  if (parts.HalfBit && (parts.BelowHalf || (integer & 1) != 0)) {
    if (++integer == 0) throw std::overflow_error("value beyond the integer range");
  }
  return extended_detail::SignedInteger(negative_, integer);
}

}  // namespace risk
