// The bubble ("air bladder") hint window of a skinned window. The window
// class lives with the pop-up controls; the framework only knows this
// interface and creates the bubble on first use through a factory that the
// bubble's implementation registers.
#pragma once
#include <windows.h>

#include "lumo/core/lumo_api.h"

class PaintManager;

// Behaviour of a bubble: 4 stays until hidden, the others hide after 5 s.
enum AIRBLADDER_TYPE : int {
  AirBladderTypeNone = 0,
  AirBladderTypeNormal = 1,
  AirBladderTypePersistent = 4,
  AirBladderTypeButton = 5,
};

// Placement of a bubble against its anchor point.
enum AIRBLADDER_MODE : int {
  AirBladderModeNone = 0,
  AirBladderModeRight = 1,
  AirBladderModeLeft = 2,
  AirBladderModeBelow = 3,
  AirBladderModeAbove = 4,
  AirBladderModeTip = 5,
};

class LUMO_API IAirBladder {
 public:
  virtual ~IAirBladder();
  // Shows text at the screen point; 1 when shown or unchanged.
  virtual int SetAirBladderMsg(const wchar_t* text, POINT screen_point, AIRBLADDER_TYPE type,
                               AIRBLADDER_MODE mode) = 0;
  virtual void ShowBubble(int show) = 0;
};

// Builds the bubble of a window's manager; registered by the bubble's implementation.
using AirBladderFactory = IAirBladder* (*)(PaintManager* manager);
