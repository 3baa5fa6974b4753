// Reading a file that comes from outside (a save, a data file) without
// trusting it: only a regular file, its size checked before anything is
// read, and the read itself stopped at the limit, so a device, a pipe or a
// file that grows meanwhile can never make it unbounded.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace core {

// The file's bytes, or nullopt with `error` saying why (not found, not a
// regular file, larger than `limit`, unreadable).
std::optional<std::string> read_bounded_file(const std::string& path, size_t limit, std::string& error);

}  // namespace core
