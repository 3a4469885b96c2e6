// What the device link must make of anything a mouse or receiver sends. The
// input is a run of reports, each a flags byte (bit 0: delivered at all,
// bits 1-2: reads it is late by, bit 3: receiver rather than cable), a length
// byte and that many bytes, delivered as a whole report (cut or filled up
// with zeros, as the HID class driver does). They answer, in order, every request the link
// writes during discovery, the battery read and the status polls, and arrive
// unsolicited between polls. The published state stays one the window can
// show: a connection of -1, 0, 1 or 2, a link only with a device present, a
// battery level of 0 to 100 that a tagged report carried, and a report nobody
// asked for never links a mouse by itself.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Empty when the input passed; otherwise what went wrong.
std::string CheckHidReply(const std::uint8_t* data, std::size_t size);
