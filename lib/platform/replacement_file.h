// ReplacementFile: safe in-place rewrite. The new content goes to a temporary file in the
// target's directory and replaces the target by rename only when commit() succeeds, so the
// original is never lost; an uncommitted temporary removes itself.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace velk {

class ReplacementFile {
 public:
  // Creates the temporary beside `target` (beside the file a symbolic link points to).
  // nullopt when the target does not resolve or the temporary cannot be created.
  static std::optional<ReplacementFile> create(const char* target);

  ReplacementFile(ReplacementFile&& other) noexcept;
  ReplacementFile& operator=(ReplacementFile&& other) noexcept;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ~ReplacementFile();  // closes and removes the temporary unless committed

  // The stream to write the new content to (binary); null once committed.
  FILE* stream() const { return stream_; }
  // Flushes, syncs and closes the stream, gives the temporary the target's permission bits
  // and renames it over the target. False (target untouched, temporary removed) on any
  // failure, including an earlier write error on the stream.
  bool commit();
  // The path that commit() replaces (the link's destination for a symbolic link).
  const std::string& target_path() const { return target_; }

 private:
  ReplacementFile(std::string target, std::string temp, FILE* stream, unsigned mode);
  void discard();

  std::string target_;
  std::string temp_;
  FILE* stream_ = nullptr;
  unsigned mode_ = 0;
  bool committed_ = false;
};

}  // namespace velk
