// Each command by cable and by receiver, and the outcomes without a mouse:
// no device, a mouse that does not answer, a refused open, wrong use.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/utf8_text.h"
#include "tests/cli/cli_rig.h"
#include "tests/storage/storage_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using Args = std::vector<std::string>;

// A row of the command table: what to run and the memory entries that must hold afterwards, as
// text. Entries that are not listed are not checked.
struct CommandCase {
  const char* name;
  Args before;  // run first, so that the command's change shows
  Args args;
  std::map<std::string, std::string> memory;  // what the mouse must hold afterwards
};

// Stages count from 1 on the command line and from 0 in memory, so "dpi set 2 1600" writes stage1,
// and setting a stage also makes it the active one. Profiles count from 1 in both places. Where a
// command could end on a value the mouse already holds, another one runs first: the rate is raised
// to 1000, stored as 3, before the reset brings it back to 0. The default of button 214 is
// function 241, not its own number.
const CommandCase kCommands[] = {
    {"dpi_set", {"dpi", "set", "2", "4000"}, {"dpi", "set", "2", "1600"},
     {{"profile1.dpi.stage1.value", "1600"}, {"profile1.dpi.active", "1"}}},
    {"dpi_set_colour", {}, {"dpi", "set", "5", "2000", "--colour", "123456"},
     {{"profile1.dpi.stage4.value", "2000"}, {"profile1.dpi.stage4.color", "123456"}, {"profile1.dpi.active", "4"}}},
    {"dpi_select", {}, {"dpi", "select", "4"}, {{"profile1.dpi.active", "3"}}},
    {"rate", {}, {"rate", "1000"}, {{"profile1.report_rate", "3"}}},
    {"debounce", {}, {"debounce", "12"}, {{"profile1.debounce", "12"}}},
    {"light",
     {},
     {"light", "breathing", "--brightness", "1", "--speed", "2", "--colour", "0000FF", "--direction", "right"},
     {{"profile1.light.mode", "1"},
      {"profile1.light.brightness", "1"},
      {"profile1.light.speed", "2"},
      {"profile1.light.color", "0000FF"},
      {"profile1.light.direction", "1"}}},
    {"button_key", {}, {"button", "forward", "key:F13"}, {{"profile1.button212.function", "104"}}},
    {"button_media", {}, {"button", "back", "media:play-pause"}, {{"profile1.button211.function", "238"}}},
    {"button_dpi", {}, {"button", "middle", "dpi-up"}, {{"profile1.button210.function", "213"}}},
    {"button_default", {"button", "dpi-down", "left-click"}, {"button", "dpi-down", "default"},
     {{"profile1.button214.function", "241"}}},
    {"button_shortcut", {}, {"button", "back", "shortcut:2"}, {{"profile1.button211.function", "0"}}},
    {"profile_switch", {}, {"profile", "switch", "3"}, {{"active_profile", "3"}}},
    {"reset", {"rate", "1000"}, {"reset", "--yes"}, {{"profile1.report_rate", "0"}}},
};

// The link text does double duty: it is what status prints and what the frame log gives as the
// device of a frame.
struct Connection {
  const char* name;
  bool cable;
  const char* link;
};
const Connection kConnections[] = {{"cable", true, "cable"}, {"receiver", false, "receiver"}};

TEST(CliCommandTest, EachCommandReachesTheMouseByCableAndByReceiver) {
  for (const Connection& connection : kConnections) {
    for (const CommandCase& c : kCommands) {
      SCOPED_TRACE(std::string(connection.name) + " " + c.name);
      // A new rig for each pair of connection and command, so no case can pass on what an earlier
      // one left in the mouse.
      CliRig rig(std::string("cli-") + connection.name + "-" + c.name,
                 mousesim::Plugged(connection.cable, !connection.cable));
      if (!c.before.empty()) ASSERT_EQ(rig.Run(c.before).exit_code, 0);
      const CliRun run = rig.Run(c.args);
      EXPECT_EQ(run.exit_code, 0) << run.err;
      const mousesim::KeyValues memory = rig.Memory();
      for (const auto& [key, value] : c.memory) {
        // at throws when the key is missing, which would end the test; "(none)" turns that into an
        // ordinary mismatch and lets the other entries be checked.
        EXPECT_EQ(memory.count(key) ? memory.at(key) : "(none)", value) << key;
      }
      // The log also holds the frames of the command run beforehand, and those must use the same
      // link.
      for (const mousesim::FrameLogEntry& frame : rig.Frames()) {
        EXPECT_EQ(frame.device, connection.link) << "a frame went to the other interface";
      }
    }
  }
}

TEST(CliCommandTest, StatusShowsTheLinkAndBatteryAsJson) {
  for (const Connection& connection : kConnections) {
    SCOPED_TRACE(connection.name);
    mousesim::ControlSettings control = mousesim::Plugged(connection.cable, !connection.cable);
    // A battery level chosen by the test, so the 57 in the output has to come from the simulated
    // mouse.
    control.battery = 57;
    CliRig rig(std::string("cli-status-") + connection.name, control);
    const CliRun run = rig.Run({"--json", "status"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // The whole line is compared, so the order of the fields and the line end count too. The
    // connection number is 0 by cable and 2 by receiver.
    const std::string expected = std::string("{\"link\":\"") + connection.link + "\",\"connection\":" +
                                 (connection.cable ? "0" : "2") +
                                 ",\"battery\":57,\"profile\":1,\"profile_name\":\"Profile 1\",\"firmware\":\"1.02\"}\n";
    EXPECT_EQ(run.out, expected);
  }
}

TEST(CliCommandTest, DevicesListsTheCatalogueWithWhatIsPlugged) {
  mousesim::ControlSettings control = mousesim::Plugged(true, false);
  // The release shows its hexadecimal digits: high byte 02 and low byte 15 are printed as "2.15".
  control.cable_release = 0x0215;
  CliRig rig("cli-devices", control);
  // The option follows the command here and precedes it in the status test, so both places are
  // accepted.
  const CliRun run = rig.Run({"devices", "--json"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            "{\"devices\":[{\"name\":\"Tolvarin R480\",\"mode\":\"cable\",\"vid\":\"3151\",\"pid\":\"4011\","
            "\"plugged\":true,\"answers\":true,\"firmware\":\"2.15\"},{\"name\":\"Tolvarin R480\",\"mode\":"
            "\"receiver\",\"vid\":\"3151\",\"pid\":\"4015\",\"plugged\":false,\"answers\":false,"
            "\"firmware\":null}]}\n");
}

TEST(CliCommandTest, TheWakeUpMethodGoesThroughTheReceiverOnly) {
  CliRig receiver("cli-wake-receiver", mousesim::Plugged(false, true));
  EXPECT_EQ(receiver.Run({"wake", "click-to-wake"}).exit_code, 0);
  EXPECT_EQ(receiver.Memory().at("wakeup_method"), "1");

  // By cable the command is refused with exit code 3, the message names the receiver, and the
  // memory still holds "0".
  CliRig cable("cli-wake-cable", mousesim::Plugged(true, false));
  const CliRun run = cable.Run({"wake", "click-to-wake"});
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_NE(run.err.find("receiver"), std::string::npos) << run.err;
  EXPECT_EQ(cable.Memory().at("wakeup_method"), "0");
}

// Commands that send, each refused the same way when the mouse is not there.
const Args kSending[] = {
    {"dpi", "set", "2", "3200"}, {"dpi", "select", "3"},  {"rate", "500"},       {"debounce", "9"},
    {"light", "wave"},           {"button", "back", "left-click"}, {"profile", "switch", "2"},
    {"reset", "--yes"},          {"wake", "move-to-wake"},
};

// A way for the mouse to be absent, with the exit code and the piece of the message that set it
// apart: 2 when nothing is plugged in, 3 when the receiver is there but the mouse stays silent.
struct Absence {
  const char* name;
  mousesim::ControlSettings control;
  int exit_code;
  const char* says;
};

TEST(CliCommandTest, WithoutAnAnsweringMouseNothingIsStoredOrSent) {
  const Absence cases[] = {
      {"unplugged", mousesim::Plugged(false, false), 2, "plug in"},
      {"switched off", mousesim::Plugged(false, true, mousesim::MouseState::Off), 3, "does not answer"},
      {"out of range", mousesim::Plugged(false, true, mousesim::MouseState::OutOfRange), 3, "does not answer"},
  };
  for (const Absence& absence : cases) {
    CliRig rig(std::string("cli-absent-") + absence.name, absence.control);
    // Fills the database before the snapshot, so that the first run's own writes do not count as a
    // change.
    ASSERT_EQ(rig.Run({"profile", "list"}).exit_code, 0);
    const std::string stored = rig.DatabaseBytes();
    for (const Args& args : kSending) {
      SCOPED_TRACE(std::string(absence.name) + " " + args[0]);
      const CliRun run = rig.Run(args);
      EXPECT_EQ(run.exit_code, absence.exit_code);
      EXPECT_NE(run.err.find(absence.says), std::string::npos) << run.err;
      // Compared after each command, so the trace names the one that stored something although the
      // mouse was not there.
      EXPECT_EQ(rig.DatabaseBytes(), stored);
    }
    // Frames that were merely answered may appear, since asking changes nothing; an "applied"
    // outcome would mean that a setting got through. With nothing plugged in the log may be empty
    // and the loop has nothing to check.
    for (const mousesim::FrameLogEntry& frame : rig.Frames()) EXPECT_EQ(frame.outcome, "answered");
  }
}

TEST(CliCommandTest, ARefusedOpenPointsAtTheUdevRule) {
  CliRig rig("cli-denied", mousesim::Plugged(true, false));
  // Another library takes the simulator's place for this one run, through the second argument of
  // Run.
  const CliRun run = rig.Run({"dpi", "set", "2", "3200"}, testpaths::BinPath("libdenied_hid.so"));
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_NE(run.err.find("denied"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("70-periconf.rules"), std::string::npos) << run.err;
}

TEST(CliCommandTest, ADataFolderThatCannotBeMadeIsNamed) {
  CliRig rig("cli-no-data-folder", mousesim::Plugged(true, false));
  // A plain file takes the folder's path, so no folder can be made below it and the database
  // cannot be created.
  storagetest::WriteBytes(WideFromUtf8(rig.data_folder), "a file where the folder belongs");
  const CliRun run = rig.Run({"dpi", "set", "2", "3200"});
  EXPECT_EQ(run.exit_code, 4);
  EXPECT_NE(run.err.find(rig.data_folder + "/periconf/db"), std::string::npos) << run.err;
  // The failed store must also keep the mouse unchanged: the command ends with exit code 4 and no
  // frame with this command byte was applied.
  EXPECT_EQ(rig.AppliedFrames(0xF9), 0);
}

TEST(CliCommandTest, WrongUseChangesNothing) {
  // Several rows sit at or just past a limit: stages 0 and 7, debounce 0 and 65, shortcut 16 and
  // profile 4. Others break the form, such as a colour with the digit G or an option without its
  // value. "reset" without --yes also counts as wrong use, and so does giving the left button
  // another function.
  const Args cases[] = {
      {},
      {"frobnicate"},
      {"dpi", "set", "7", "1600"},
      {"dpi", "set", "0", "1600"},
      {"dpi", "set", "2", "1650"},
      {"dpi", "set", "2", "10100"},
      {"dpi", "set", "2", "1600", "--colour", "12345G"},
      {"dpi", "set", "2", "1600", "--colour"},
      {"rate", "300"},
      {"debounce", "0"},
      {"debounce", "65"},
      {"light", "music"},
      {"light", "wave", "--brightness", "9"},
      {"light", "wave", "--direction", "up"},
      {"button", "nose", "left-click"},
      {"button", "back", "key:NoSuchKey"},
      {"button", "back", "shortcut:16"},
      {"button", "back", "macro:missing"},
      {"button", "left", "right-click"},
      {"profile", "switch", "4"},
      {"wake", "shake"},
      {"reset"},
      {"status", "--loud"},
  };
  // The mouse is plugged in and answers, so a wrong command that got through would have something
  // to change.
  CliRig rig("cli-wrong-use", mousesim::Plugged(true, false));
  ASSERT_EQ(rig.Run({"profile", "list"}).exit_code, 0);
  const std::string stored = rig.DatabaseBytes();
  for (const Args& args : cases) {
    // The first case has no arguments at all, so its size is tested before args[0] is read.
    SCOPED_TRACE(args.empty() ? "(nothing)" : args[0] + (args.size() > 1 ? " " + args[1] : ""));
    const CliRun run = rig.Run(args);
    // Wrong use has exit code 1, apart from 2 and 3 for trouble with the mouse and 4 for files and
    // folders that cannot be used.
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_FALSE(run.err.empty());
  }
  EXPECT_EQ(rig.DatabaseBytes(), stored);
  for (const mousesim::FrameLogEntry& frame : rig.Frames()) EXPECT_EQ(frame.outcome, "answered");
}

TEST(CliCommandTest, EveryCommandExplainsItself) {
  // Nothing is plugged in, so the help must work without a mouse.
  CliRig rig("cli-help", mousesim::Plugged(false, false));
  for (const char* command : {"devices", "status", "profile", "dpi", "rate", "debounce", "light", "button", "macro",
                              "reset", "wake"}) {
    SCOPED_TRACE(command);
    const CliRun run = rig.Run({command, "--help"});
    EXPECT_EQ(run.exit_code, 0);
    // Searching backwards from position 0 can match at the very start alone, so this tests that
    // the help begins with the usage line.
    EXPECT_EQ(run.out.rfind(std::string("usage: periconf [--json] ") + command, 0), 0u) << run.out;
  }
}

}  // namespace
