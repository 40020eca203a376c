// The process's zone through the C library, which reads the system's zoneinfo for TZ.
#include <ctime>

#include "tools/generate/cron/zone.h"

namespace qb::cron {

namespace {

class SystemZone final : public Zone {
 public:
  SystemZone() { tzset(); }
  std::int64_t offsetAt(std::int64_t utcSeconds) const override {
    const auto t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return 0;
    return local.tm_gmtoff;
  }
};

class FixedZone final : public Zone {
 public:
  explicit FixedZone(std::int64_t offset) : offset_(offset) {}
  std::int64_t offsetAt(std::int64_t) const override { return offset_; }

 private:
  std::int64_t offset_;
};

}  // namespace

std::shared_ptr<const Zone> systemZone() { return std::make_shared<SystemZone>(); }
std::shared_ptr<const Zone> fixedZone(std::int64_t offsetSeconds) { return std::make_shared<FixedZone>(offsetSeconds); }

}  // namespace qb::cron
