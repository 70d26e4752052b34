#include "convert/moment_clock.h"

namespace {

// 128 bits hold a moment's microseconds times a rate's numerator (below 2^84), and a frame
// number times a rate's denominator and a million (below 2^104).
__extension__ typedef __int128 Wide;

constexpr Wide kMicros = 1'000'000;

}  // namespace

// moment ≤ origin + frame · den / num  ⇔  (moment − origin) · num ≤ frame · den · 10⁶
bool MomentClock::reached(std::uint64_t frame, std::int64_t moment) const {
  return (Wide(moment) - origin_) * rate_.num <= Wide(frame) * rate_.den * kMicros;
}

double MomentClock::phase(std::uint64_t frame, std::int64_t from, std::int64_t to) const {
  const Wide past = Wide(frame) * rate_.den * kMicros - (Wide(from) - origin_) * rate_.num;
  const Wide span = (Wide(to) - from) * rate_.num;
  return double(past) / double(span);
}
