-- The light-frame file installed beside the program (db/lightlayer_v1.data).
-- The program only reads it; the tables must match what its creation path
-- would make (tests/storage checks the built file against it).
CREATE TABLE IF NOT EXISTS t_default_light_frames (frames_id INTEGER PRIMARY KEY AUTOINCREMENT, light_id INTEGER, frameIndex INTEGER, key_value INTEGER, rgb_value INTEGER);
CREATE TABLE IF NOT EXISTS t_light_frames (frames_id INTEGER PRIMARY KEY AUTOINCREMENT, light_id INTEGER, frameIndex INTEGER, key_value INTEGER, rgb_value INTEGER);
CREATE INDEX IF NOT EXISTS led_frames_index ON t_light_frames(frames_id);
