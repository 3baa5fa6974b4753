/*
 * Checks a path's kind and size, then reads it whole in 64 KiB pieces; each failure sets the error
 * text and returns no data.
 */
#include "core/bounded_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace core {

std::optional<std::string> read_bounded_file(const std::string& path, size_t limit, std::string& error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    error = "not found";
    return std::nullopt;
  }
  // Tested before fopen, since opening a pipe for reading can block until a writer appears.
  if (!S_ISREG(st.st_mode)) {
    error = "not a regular file";
    return std::nullopt;
  }
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > limit) {
    error = "larger than " + std::to_string(limit) + " bytes";
    return std::nullopt;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) {
    error = "cannot be opened";
    return std::nullopt;
  }
  std::string data;
  char buf[1 << 16];
  while (true) {
    size_t n = std::fread(buf, 1, sizeof buf, f.get());
    if (n == 0) break;
    // With a limit of 100000, a first piece of 65536 fits and a second full one is refused before
    // being appended.
    if (data.size() + n > limit) {  // it grew past the limit since the size was seen
      error = "larger than " + std::to_string(limit) + " bytes";
      return std::nullopt;
    }
    data.append(buf, n);
  }
  if (std::ferror(f.get())) {
    error = "cannot be read";
    return std::nullopt;
  }
  return data;
}

}  // namespace core
