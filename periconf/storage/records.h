// Rows of the configuration database and the light-frame file, field for
// column in table order.
#pragma once
#include <string>
#include <vector>

// t_profile_data
struct ProfileRecord {
  int profile = 0;
  std::wstring name;
  int status = 0;  // 1 for the active profile
  std::wstring app;
  int type = 0;
};

// t_mousekey_macro_data (mouse buttons) and t_key_macro_data (keyboard keys).
struct KeyAssignmentRecord {
  int key_id = 0;
  int profile = 0;
  int fn_layer = 0;
  int key_code = 0;
  int layout_value = 0;
  std::wstring layout_desc;
  int macro_type = 0;
  int macro_value = 0;
  int macro_value2 = 0;
  int macro_value3 = 0;
  std::wstring macro_desc;
};

// t_key_otherdata: the extra data of a custom keyboard key action.
struct OtherDataRecord {
  std::wstring macro_desc;
  std::wstring param;
  int type = 0;
};

// t_macro_data
struct MacroRecord {
  int macro_id = 0;
  int play_times = 0;
  int delay_type = 0;
  int delay_time = 0;
  int link_count = 0;
  int loop_type = 0;
  std::wstring name;
};

// t_macrorecord
struct MacroEventRecord {
  int record_id = 0;
  int macro_id = 0;
  int type = 0;
  int record_index = 0;
  std::wstring desc;
  int value = 0;
  int delay_time = 0;
};

// t_light_data
struct LightRecord {
  int light_id = 0;
  int profile = 0;
  std::wstring name;
  int mode = 0;
  int brightness = 0;
  int speed = 0;
  int direction = 0;
  int colorful = 0;
  int colorindex = 0;
  int color_value = 0;
  int config_func = 0;
  int reserved = 0;
  int status = 0;
};

// t_key_light_data
struct KeyLightRecord {
  int keylight_id = 0;
  int profile = 0;
  int light_id = 0;
  int key_code = 0;
  int key_rgb = 0;
};

// t_musiclayer_data
struct MusicLayerRecord {
  int layer_id = 0;
  int profile = 0;
  std::wstring name;
  int deviceindex = 0;
  int foremode = 0;
  int fore_amplitude = 0;
  int backmode = 0;
  int backb_right = 0;
  int sel = 0;
};

// t_light_frames of the light-frame file.
struct LightFrameRecord {
  int frames_id = 0;
  int light_id = 0;
  int frameIndex = 0;
  int key_value = 0;
  int rgb_value = 0;
};

// A macro read from an exchange file: macro_id is its number in the file's
// database; events carry their place in record_index.
struct ImportedMacro {
  MacroRecord macro;
  std::vector<MacroEventRecord> events;
};
