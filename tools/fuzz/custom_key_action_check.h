// What message 1092 may make the window do, whatever another process posts
// and whatever rows the database holds. The input is text: the first line
// is the message's number and the shown profile; each further line adds a
// profile ("P name"), a custom key action row ("D type text|param", where a
// param "@name" names an entry of a scratch folder holding the file
// "present.exe" and the folder "folder"), or a key assignment ("K profile
// key_code type value"). The decision must be exactly what the stored rows
// allow: nothing unless a key of the shown profile names the row, only an
// existing file by its absolute path, only an http or https address, only a
// non-empty text, only an existing profile.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Empty when the input passed; otherwise what went wrong.
std::string CheckCustomKeyAction(const std::uint8_t* data, std::size_t size);
