// How worker tasks hand frames to the device and wait between them, so
// that tests can run them against a recorder or the simulated mouse.
#pragma once
#include <functional>

#include "periconf/device/command_frame.h"
#include "periconf/product/task_result.h"

// HidDeviceManager::SendCommand or a stand-in.
using CommandSender = std::function<TaskResult(CommandFrame* frame, bool wantReply)>;
using Pause = std::function<void(int milliseconds)>;
