/*
 * Binds task codes to the routines that send stored settings to the device. DeviceTaskTable builds
 * closures over one shared context, and InstallTaskTable wraps each for the pass with failure
 * reporting. Because the closures hold the context by reference, a task uses the profile and
 * connection found when it runs, not those at the time it was posted.
 */
#include "periconf/app/task_table.h"

#include "periconf/device/device_link.h"
#include "periconf/device/hid_device_manager.h"
#include "periconf/product/device_family.h"
#include "periconf/settings/button_tasks.h"
#include "periconf/settings/dpi_tasks.h"
#include "periconf/settings/keyboard_light_tasks.h"
#include "periconf/settings/keyboard_tasks.h"
#include "periconf/settings/light_tasks.h"
#include "periconf/settings/profile_switch.h"
#include "periconf/settings/wake_up.h"
#include "periconf/storage/config_database.h"
#include "periconf/storage/sqlite_failure.h"

namespace {

int Connection(const TaskContext& c) { return c.link.state().connection; }
int Profile(const TaskContext& c) { return c.selection.current_profile; }

// Connection and profile are copied into the target, so it is a snapshot: build a new one inside
// each task rather than keeping it.
ButtonTarget ButtonsOf(const TaskContext& c) {
  return ButtonTarget{c.db, [&device = c.device](CommandFrame* frame, bool reply) {
                        return device.SendCommand(frame, reply);
                      },
                      c.pause, Connection(c), Profile(c)};
}

TaskResult SwitchProfile(const TaskContext& c) {
  ProfileList current;
  // The switch takes a list and an index, so the wanted profile is passed as a list of one: for
  // profile 3, a single entry with value 3 and index 0.
  current.entries.push_back({L"", Profile(c)});
  current.selected = 0;
  TaskResult result = SwitchMouseProfile(
      current, Connection(c), [&c](CommandFrame* frame, bool reply) { return c.device.SendCommand(frame, reply); },
      c.pause);
  // Pages reload whether or not the switch succeeded; the result is still returned for the failure
  // log.
  c.reload_pages();
  return result;
}

TaskResult SendButton(const TaskContext& c) {
  // Holding the pointer keeps the key list alive during the send, even if the worker's layout is
  // replaced. Without a layout, or without keys in it, an empty list is passed.
  const auto layout = c.layout();
  const std::vector<LayoutKey> none;
  return SendSelectedButton(ButtonsOf(c), c.selection.selected_key, layout && layout->keys ? *layout->keys : none);
}

TaskResult SendKeyboard(const TaskContext& c) {
  // Deleting a macro asks for the keys of either family: a mouse never
  // gets the keyboard's reports.
  if (!device_family::IsKeyboard(c.link.state().device_type)) return {};
  return SendKeyboardKeys(
      {c.db, [&c](const CommandFrame& frame) { return c.device.SendFeature(frame); }, c.pause, Profile(c)});
}

TaskResult SendKeyboardLight(const TaskContext& c) {
  // The same guard as in SendKeyboard, needed because the code can be run with any device type
  // selected. The default result reports nothing to send.
  if (!device_family::IsKeyboard(c.link.state().device_type)) return {};
  return SendKeyboardLighting({c.db, lightLayerDatabase(),
                               [&c](const CommandFrame& frame) { return c.device.SendFeature(frame); },
                               [&c](const Payload& payload) { return c.device.WriteWithRetry(payload); },
                               Profile(c)});
}

TaskResult SendLighting(const TaskContext& c) {
  // The handler stored the active mode before posting.
  const int profile = Profile(c);
  // The mode comes from the database at run time, so two quick changes may send the later mode
  // twice, but not an outdated one last.
  return SendLightMode(c.db, profile, c.db.GetActiveLightMode(profile), Connection(c), c.device);
}

}  // namespace

TaskTable DeviceTaskTable(const TaskContext& c) {
  // Codes not assigned below keep an empty function, which InstallTaskTable relies on to recognise
  // them.
  TaskTable table;
  table[task::kSelectDevice] = [&c] {
    c.link.SelectDevice();
    return TaskResult{};
  };
  table[task::kReloadPages] = [&c] {
    // The battery is read first so that the pages reload after the fresh reading.
    c.link.ReadBattery();
    c.reload_pages();
    return TaskResult{};
  };
  table[task::kKeyboardKeys] = [&c] { return SendKeyboard(c); };
  table[task::kKeyboardLighting] = [&c] { return SendKeyboardLight(c); };
  table[task::kFactoryReset] = [&c] { return FactoryReset(Connection(c), c.device, c.reload_pages); };
  table[task::kSwitchProfile] = [&c] { return SwitchProfile(c); };
  table[task::kSendButton] = [&c] { return SendButton(c); };
  table[task::kSendAllButtons] = [&c] { return SendAllButtons(ButtonsOf(c)); };
  table[task::kSendLighting] = [&c] { return SendLighting(c); };
  table[task::kSendReportRate] = [&c] { return SendReportRate(c.db, Profile(c), Connection(c), c.device); };
  table[task::kSendDebounce] = [&c] { return SendAntishake(c.db, Profile(c), c.device); };
  table[task::kSendDpi] = [&c] { return SendDpiStage(c.db, Profile(c), Connection(c), c.device); };
  table[task::kSendWakeUp] = [&c] { return SendWakeUpMethod(c.db, Connection(c), c.device); };
  return table;
}

void InstallTaskTable(const TaskTable& table, const TaskFailure& failed, WorkerPass* pass) {
  for (int code = 0; code < task::kCodeLimit; ++code) {
    // Codes without a routine are left alone, so those set through SetRoutine, such as the update
    // tasks, are not touched here.
    if (!table[code]) continue;
    // The routine and the failure handler are captured by value, since the table may be a
    // temporary, as it is in DeviceWorker's constructor.
    pass->SetRoutine(code, [routine = table[code], failed, code] {
      // A database failure of an earlier task must not be blamed on this one.
      TakeSqliteFailure();
      const TaskResult result = routine();
      // Successful tasks are silent, and an empty handler is allowed: the failure is then dropped.
      if (!result.ok() && failed) failed(code, result);
    });
  }
}
