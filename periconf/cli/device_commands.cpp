// periconf devices, periconf status: what discovery found, read-only except
// for the status query that gives the battery level.
#include <cstdio>

#include "base/utf8_text.h"
#include "periconf/cli/cli_outcome.h"
#include "periconf/cli/commands.h"

namespace {

// Mode 0 is the cable; any other value counts as the receiver.
const char* ModeName(int mode) { return mode == 0 ? "cable" : "receiver"; }

// The mask keeps the value to four digits, so it fits the buffer: 0x1A becomes "001a".
std::string Hex4(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04x", value & 0xFFFF);
  return text;
}

// The bcdDevice release as "1.02"; empty when unknown.
std::string ReleaseText(const HidDeviceManager& device, int record) {
  unsigned short release = 0;
  if (!device.GetReleaseNumber(record, &release)) return {};
  char text[8];
  // Each byte prints in hexadecimal because BCD keeps one decimal digit in each half: 0x0102 gives
  // "1.02" and 0x0110 gives "1.10".
  std::snprintf(text, sizeof text, "%x.%02x", release >> 8, release & 0xFF);
  return text;
}

// The record commands go through: the cable's, else the receiver's.
int LinkedRecord(const HidDeviceManager& device, int connection) {
  // Connection 0 looks for cable records, mode 0; any other connection looks for mode 2. A record
  // must also be online, and -1 means that none fits.
  const int mode = connection == 0 ? 0 : 2;
  for (const DeviceRecord& record : device.records()) {
    if (record.online && record.mode == mode) return record.index;
  }
  return -1;
}

// Both receiver states without an answering mouse share one wording; views not named here read
// "none".
std::string LinkName(LinkView view) {
  switch (view) {
    case LinkView::kCable:
      return "cable";
    case LinkView::kReceiverLinked:
      return "receiver";
    case LinkView::kReceiverSilent:
    case LinkView::kNoConnection:
      return "receiver, mouse not answering";
    default:
      return "none";
  }
}

}  // namespace

// Lists the whole catalogue even when nothing is plugged in or the mouse is silent, and still ends
// with kDone. Only a missing library or denied access stops it, as discovery then cannot tell what
// is there.
int RunDevices(const CommandLine& line, CliSession& session) {
  const LinkOutcome found = session.Connect();
  if (found == LinkOutcome::kNoLibrary || found == LinkOutcome::kDenied) return ExplainLink(found);
  HidDeviceManager& device = session.device();
  std::vector<JsonObject> rows;
  std::string text;
  for (const CatalogueItem& item : session.catalogue().items) {
    // Two separate lookups: a record for the ids means the device is plugged in, while an online
    // record in the item's mode means the mouse answers. A receiver whose mouse is off has the
    // first without the second.
    const int record = device.FindRecord(item.vid, item.pid);
    const bool answers = device.FindOnlineRecord(item.vid, item.pid, item.mode) >= 0;
    const std::string firmware = ReleaseText(device, record);
    JsonObject row;
    row.Add("name", Utf8FromWide(item.name)).Add("mode", ModeName(item.mode));
    row.Add("vid", Hex4(item.vid)).Add("pid", Hex4(item.pid)).Add("plugged", record >= 0).Add("answers", answers);
    if (firmware.empty()) {
      row.AddNull("firmware");
    } else {
      row.Add("firmware", firmware);
    }
    rows.push_back(row);
    text += Utf8FromWide(item.name) + " (" + ModeName(item.mode) + ", " + Hex4(item.vid) + ":" + Hex4(item.pid) +
            "): " + (record < 0 ? "not plugged in" : answers ? "answers" : "plugged in, mouse not answering") +
            (firmware.empty() ? "" : ", firmware " + firmware) + "\n";
  }
  Print(line, JsonObject().Add("devices", rows), text);
  return outcome::kDone;
}

// Prints what is known even without a linked mouse, then explains the problem on standard error
// and returns its exit code.
int RunStatus(const CommandLine& line, CliSession& session) {
  const LinkOutcome found = session.Connect();
  if (found == LinkOutcome::kNoLibrary || found == LinkOutcome::kDenied) return ExplainLink(found);
  DeviceLink& link = session.link();
  // The battery is queried before the snapshot so that the snapshot can carry the fresh level.
  // Without a link no query is sent.
  if (found == LinkOutcome::kLinked) link.ReadBattery();
  const LinkState state = link.Snapshot();
  const int profile = session.profile();
  const std::string firmware = ReleaseText(session.device(), LinkedRecord(session.device(), state.connection));

  JsonObject json;
  json.Add("link", LinkName(state.view)).Add("connection", state.connection);
  // A negative level means unknown: null in JSON, "unknown" in the text. Zero is a real level.
  if (state.battery >= 0) {
    json.Add("battery", state.battery);
  } else {
    json.AddNull("battery");
  }
  json.Add("profile", profile).Add("profile_name", ProfileName(session, profile));
  if (firmware.empty()) {
    json.AddNull("firmware");
  } else {
    json.Add("firmware", firmware);
  }
  std::string text = "link: " + LinkName(state.view) + "\n";
  text += "battery: " + (state.battery >= 0 ? std::to_string(state.battery) + "%" : std::string("unknown")) + "\n";
  text += "profile: " + std::to_string(profile) + " (" + ProfileName(session, profile) + ")\n";
  if (!firmware.empty()) text += "firmware: " + firmware + "\n";
  Print(line, json, text);
  return found == LinkOutcome::kLinked ? outcome::kDone : ExplainLink(found);
}
