// Random numbers and the exponential for the search, computed the same way
// bit for bit on every machine: integer arithmetic for the generator, and
// IEEE additions, multiplications and divisions only for exp (the C
// library's exp may differ in the last bit between implementations, which
// would flip an acceptance decision now and then and change the result).
#pragma once

#include <cmath>
#include <cstdint>

namespace meridox::search {

// xoshiro256** seeded through splitmix64.
class Random {
 public:
  explicit Random(uint64_t seed) {
    for (uint64_t& word : state_) {
      seed += 0x9E3779B97F4A7C15ull;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = z ^ (z >> 31);
    }
  }

  uint64_t next() {
    const uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
  }

  // Uniform in [0, n) for n > 0 (multiply-shift with rejection of the biased low part).
  uint32_t below(uint32_t n) {
    uint64_t m = (next() >> 32) * n;
    if (static_cast<uint32_t>(m) < n) {
      const uint32_t floor = static_cast<uint32_t>(-n) % n;
      while (static_cast<uint32_t>(m) < floor) m = (next() >> 32) * n;
    }
    return static_cast<uint32_t>(m >> 32);
  }

  // Uniform in [0, 1), 53 random bits.
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

 private:
  static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t state_[4];  // generator state, never all zero
};

// e^x for x <= 0, to about one part in 10^15: x = k ln 2 + r with |r| <= ln 2 / 2,
// e^r by its Taylor series, then scaled by 2^k (exact).
inline double portable_exp(double x) {
  if (x < -708.0) return 0.0;
  const double k = std::floor(x * 1.4426950408889634 + 0.5);
  const double r = (x - k * 6.93147180369123816490e-01) - k * 1.90821492927058770002e-10;
  double term = 1.0, sum = 1.0;
  for (int n = 1; n <= 17; ++n) {
    term = term * r / n;
    sum += term;
  }
  return std::ldexp(sum, static_cast<int>(k));
}

}  // namespace meridox::search
