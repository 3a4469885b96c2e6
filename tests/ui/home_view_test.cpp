/*
 * Exercises HomeView as a plain model without a window: the tests call its setters and read the
 * result back, through CurrentDeviceType and SelectedTab or through a snapshot. Device types have
 * to be added before their states are set, as adding alone selects nothing.
 */
#include "periconf/ui/home_view.h"

#include <gtest/gtest.h>

namespace {

TEST(HomeView, DeviceListSelectsTheLastDeviceFoundAndForgetsItOnReset) {
  int changes = 0;
  HomeView view([&] { ++changes; });
  view.AddDevice(L"R480", 601);
  view.AddDevice(L"R480 Pro", 602);
  EXPECT_EQ(view.CurrentDeviceType(), 0) << "nothing present yet";

  // 602 is reported first and 601 last, so 601 is current although it was added first.
  view.SetDeviceState(602, 2);
  view.SetDeviceState(601, 1);
  EXPECT_EQ(view.CurrentDeviceType(), 601);
  view.SetDeviceState(601, 0);
  EXPECT_EQ(view.CurrentDeviceType(), 601) << "still selected while another device is present";

  view.ResetDeviceStates();
  EXPECT_EQ(view.CurrentDeviceType(), 0);
  // Asks for at least one notification, not for a fixed number.
  EXPECT_GT(changes, 0);
}

TEST(HomeView, SnapshotCarriesTextsImagesVisibilityAndBattery) {
  HomeView view;
  view.SetText(control::kConnectionLine, L"Device connected");
  view.SetImage(control::kConnectionIcon, L"icon\\mode_24g.png");
  view.SetVisible(control::kBattery, false);
  view.SetBatteryLevel(80);
  view.SelectTab(control::kMouseStrip, 1);

  HomeSnapshot home = view.Snapshot();
  EXPECT_EQ(home.Text(control::kConnectionLine), L"Device connected");
  EXPECT_EQ(home.Image(control::kConnectionIcon), L"icon\\mode_24g.png");
  EXPECT_FALSE(home.IsVisible(control::kBattery));
  EXPECT_TRUE(home.IsVisible(control::kDeviceList)) << "controls start visible";
  EXPECT_EQ(home.battery_level, 80);
  EXPECT_EQ(view.SelectedTab(control::kMouseStrip), 1);
  EXPECT_EQ(view.SelectedTab(control::kKeyboardStrip), 0);
}

}  // namespace
