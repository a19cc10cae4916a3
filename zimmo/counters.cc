// Process counters from the proc file system: "name: value" lines, memory in kB.
#include "zimmo/counters.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace zimmo {

namespace {

// The value of the line "<name>: <number>[ kB]" in text, or 0 when there is none.
uint64_t field_value(std::string_view text, std::string_view name) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (line.size() <= name.size() || line.substr(0, name.size()) != name ||
        line[name.size()] != ':') {
      continue;
    }
    size_t digits = line.find_first_not_of(" \t", name.size() + 1);
    if (digits == std::string_view::npos) {
      return 0;
    }
    uint64_t value = 0;
    std::from_chars(line.data() + digits, line.data() + line.size(), value);
    return value;
  }
  return 0;
}

uint64_t kilobytes(std::string_view text, std::string_view name) {
  return field_value(text, name) * 1024;
}

std::optional<std::string> read_text(const char* path) {
  std::FILE* file = std::fopen(path, "r");
  if (file == nullptr) {
    return std::nullopt;
  }
  std::string text;
  char block[4096];
  size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
    text.append(block, got);
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    return std::nullopt;
  }
  return text;
}

}  // namespace

IoCounters parse_io_counters(std::string_view proc_io) {
  // The kernel counts no "other" operations or transfers.
  IoCounters io;
  io.read_operations = field_value(proc_io, "syscr");
  io.write_operations = field_value(proc_io, "syscw");
  io.read_transfer = field_value(proc_io, "rchar");
  io.write_transfer = field_value(proc_io, "wchar");
  return io;
}

MemoryCounters parse_memory_counters(std::string_view proc_status) {
  // Resident set for the working set, swap for the page file; there are no pools.
  MemoryCounters memory;
  memory.peak_working_set = kilobytes(proc_status, "VmHWM");
  memory.working_set = kilobytes(proc_status, "VmRSS");
  memory.page_file_usage = kilobytes(proc_status, "VmSwap");
  return memory;
}

std::optional<IoCounters> read_io_counters() {
  std::optional<std::string> text = read_text("/proc/self/io");
  if (!text) {
    return std::nullopt;
  }
  return parse_io_counters(*text);
}

std::optional<MemoryCounters> read_memory_counters() {
  std::optional<std::string> text = read_text("/proc/self/status");
  if (!text) {
    return std::nullopt;
  }
  return parse_memory_counters(*text);
}

}  // namespace zimmo
