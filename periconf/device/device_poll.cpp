// The idle poll of DeviceLink. A mouse that is switched off, goes out of
// range or is unplugged without a device event shows up here: the status
// query goes unanswered, and rediscovery drops it; one that comes back is
// found the same way.
#include "periconf/device/device_link.h"

#include "periconf/product/device_family.h"

void DeviceLink::PollDevice() {
  CheckNotification();
  QueryStatusWhenDue();
}

void DeviceLink::CheckNotification() {
  const int type = state_.device_type;
  if (type < device_family::kNotifyingTypeMin || type > device_family::kNotifyingTypeMax) return;
  CommandFrame report{};
  StatusReply status;
  if (!manager_.ReadNotification(&report) || !ParseStatusReply(report.data(), report.size(), &status)) {
    return;
  }
  ApplyStatus(status, false);
}

void DeviceLink::QueryStatusWhenDue() {
  const auto now = std::chrono::steady_clock::now();
  if (!status_clock_started_) {
    status_clock_started_ = true;
    last_status_query_ = now;
    return;
  }
  if (now - last_status_query_ < status_period_) return;
  last_status_query_ = now;

  Payload reply = StatusQueryForConnection();
  if (!manager_.Transact(&reply)) {
    Rediscover();
    return;
  }
  StatusReply status;
  if (ParseStatusReply(reply.data(), reply.size(), &status)) ApplyStatus(status, true);
}

void DeviceLink::ApplyStatus(const StatusReply& reply, bool from_query) {
  const bool was_linked = state_.device_linked;
  bool linked = was_linked;
  if (from_query) {
    linked = reply.status == kStatusReceiver || reply.status == kStatusCable;
  } else if (reply.status == kStatusNotLinked) {
    linked = false;
  }
  int reported = state_.connection;
  if (reply.status == kStatusCable) reported = 0;
  if (reply.status == kStatusReceiver) reported = 2;
  if (reply.status != kStatusNotLinked && reply.battery <= kBatteryMax) {
    SetBattery(reply.battery);
  }
  state_.device_linked = linked;
  if (linked != was_linked || reported != state_.connection) Rediscover();
}
