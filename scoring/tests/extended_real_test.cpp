/*
 * Tests ExtendedReal, the 64-bit-significand arithmetic: exact conversions, ties-to-even rounding,
 * truncation toward zero and refusal of values it cannot hold. Where long double has a 64-bit
 * significand, a fixture compares products, sums, differences, quotients and integer rounding with
 * the host bit for bit on random inputs, reading each result through Significand, Exponent and
 * IsNegative.
 */
#include "scoring/extended_real.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>

namespace risk {
namespace {

TEST(ExtendedReal, ExactConversionsRoundTrip) {
  // The values include a subnormal, a negative zero and a magnitude near the top of double's
  // range; the integers include both ends of int64.
  for (double value : {0.1, -0.3, 83.1, 1e300, 5e-324, -0.0, 10000.0}) {
    EXPECT_EQ(ExtendedReal::FromDouble(value).ToDouble(), value) << value;
  }
  for (std::int64_t value : {std::int64_t{0}, std::int64_t{-7}, INT64_MAX, INT64_MIN}) {
    EXPECT_EQ(ExtendedReal::FromInteger(value).Truncate(), value);
  }
}

TEST(ExtendedReal, RoundsTiesToEven) {
  // 2^64 + 1 needs 65 bits: halfway between two 64-bit significands, so it goes to the even one.
  const ExtendedReal twoTo32 = ExtendedReal::FromInteger(std::int64_t{1} << 32);
  const ExtendedReal big = twoTo32 * twoTo32 + ExtendedReal::FromInteger(1);
  // 2^64 is held as the significand 2^63 with a unit of 2, so the added 1 is exactly half a unit
  // and the even 2^63 stays; for + 3 the tie lies between 2^63 + 1 and 2^63 + 2, and the even 2^63
  // + 2 wins.
  EXPECT_EQ(big.Significand(), std::uint64_t{1} << 63);
  const ExtendedReal bigger = twoTo32 * twoTo32 + ExtendedReal::FromInteger(3);
  EXPECT_EQ(bigger.Significand(), (std::uint64_t{1} << 63) + 2);

  struct Case {
    std::int64_t numerator, denominator, rounded;
  } cases[] = {{5, 2, 2}, {7, 2, 4}, {-5, 2, -2}, {-7, 2, -4}, {1, 3, 0}, {2, 3, 1}, {-1, 2, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ExtendedReal::Quotient(c.numerator, c.denominator).RoundHalfEven(), c.rounded)
        << c.numerator << "/" << c.denominator;
  }
}

TEST(ExtendedReal, TruncatesTowardZero) {
  EXPECT_EQ(ExtendedReal::FromDouble(2.999).Truncate(), 2);
  EXPECT_EQ(ExtendedReal::FromDouble(-2.999).Truncate(), -2);
  EXPECT_EQ(ExtendedReal::FromDouble(0.25).Truncate(), 0);
}

TEST(ExtendedReal, RefusesWhatItCannotHold) {
  EXPECT_THROW(ExtendedReal::FromDouble(INFINITY), std::invalid_argument);
  EXPECT_THROW(ExtendedReal::FromDouble(NAN), std::invalid_argument);
  EXPECT_THROW(ExtendedReal::Quotient(1, 0), std::invalid_argument);
  // 1e19 is above INT64_MAX, about 9.22e18, so the truncated integer cannot be returned.
  EXPECT_THROW(ExtendedReal::FromDouble(1e19).Truncate(), std::overflow_error);
}

#if LDBL_MANT_DIG == 64
// Where the host has the 80-bit format, every operation must agree with it bit for bit.
class AgainstLongDouble : public ::testing::Test {
 protected:
  std::mt19937_64 random{20261215};
  double RandomDouble() {
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-40, 40);
    return std::ldexp(mantissa(random), exponent(random));
  }
  // An exact long double kept to 64 bits, seen through ExtendedReal's fields.
  static void ExpectSame(const ExtendedReal& ours, long double expected) {
    if (expected == 0) {
      EXPECT_TRUE(ours.IsZero());
      return;
    }
    int exponent = 0;
    // frexp gives a fraction in [0.5, 1), so scaling it by 2^64 yields the significand with its
    // top bit set, and the value is that significand times 2^(exponent - 64); zero is handled
    // first because it has no such form.
    const long double fraction = std::frexp(std::fabs(expected), &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    EXPECT_EQ(ours.Significand(), significand);
    EXPECT_EQ(ours.Exponent(), exponent - 64);
    EXPECT_EQ(ours.IsNegative(), expected < 0);
  }
};

TEST_F(AgainstLongDouble, ProductsSumsAndDifferences) {
  for (int i = 0; i < 200000; ++i) {
    const double a = RandomDouble(), b = RandomDouble();
    // Sums of far-apart values exercise the sticky bits.
    const double c = i % 4 == 0 ? std::ldexp(b, -70) : b;
    const ExtendedReal x = ExtendedReal::FromDouble(a), y = ExtendedReal::FromDouble(c);
    const long double product = static_cast<long double>(a) * c;
    ExpectSame(x * y, product);
    ExpectSame(x * y * x, product * a);
    ExpectSame(x + y, static_cast<long double>(a) + c);
    ExpectSame(x - y, static_cast<long double>(a) - c);
    ExpectSame(x * y - y, product - c);
    EXPECT_EQ((x * y).ToDouble(), static_cast<double>(product));
    ASSERT_FALSE(HasFailure()) << a << " " << c;
  }
}

TEST_F(AgainstLongDouble, QuotientsAndRoundingToIntegers) {
  // Halving the range keeps n / -1 inside int64, so Truncate and llrint have a result to compare.
  std::uniform_int_distribution<std::int64_t> wide(INT64_MIN / 2, INT64_MAX / 2);
  std::uniform_int_distribution<std::int64_t> small(-5000, 5000);
  for (int i = 0; i < 200000; ++i) {
    const std::int64_t n = i % 2 ? wide(random) : small(random);
    std::int64_t d = i % 3 ? small(random) : wide(random);
    if (d == 0) d = 7;
    const long double expected = static_cast<long double>(n) / static_cast<long double>(d);
    const ExtendedReal q = ExtendedReal::Quotient(n, d);
    ExpectSame(q, expected);
    EXPECT_EQ(q.Truncate(), static_cast<std::int64_t>(expected));
    EXPECT_EQ(q.RoundHalfEven(), std::llrint(expected));  // the default mode: ties to even
    ASSERT_FALSE(HasFailure()) << n << "/" << d;
  }
}
#endif

}  // namespace
}  // namespace risk
