// Small enumerations of the paint manager's public operations.
#pragma once

// How the window background image is drawn: 0 once at the origin at its
// natural size; 1 stretched over the client area as a nine-slice frame.
enum enumBackMode : int {
  BackModeNatural = 0,
  BackModeNineSlice = 1,
};

// Level of a transient overlay message (kept with the message).
enum MsgLevel : int {
  MsgInfo = 0,
  MsgWarning = 1,
  MsgError = 2,
};
