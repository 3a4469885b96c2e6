// A scratch folder for the targets that must go through real files: in
// memory (/dev/shm) where the system has it, so a run stays fast and spares
// the disk. One per process, removed when the process ends normally.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// The process's scratch folder below the memory file system, created on
// first use. `name` keeps the targets' files apart.
std::filesystem::path ScratchFolder(const std::string& name);

// Replaces the file at `path` with exactly these bytes; false when it
// could not be written.
bool WriteBytes(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);
// The file's bytes; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);
