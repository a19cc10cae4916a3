// ReplacementFile: safe in-place rewrite. The new content goes to a temporary file in the
// target's directory and replaces the target by rename only when commit() succeeds, so the
// original is never lost; an uncommitted temporary removes itself.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace velk {

// Why create() gave nothing.
enum ReplaceFailure : int {
  REPLACE_CANNOT_CREATE = 0,   // the target does not resolve, or no temporary can be made
  REPLACE_NOT_WRITABLE = 1,    // the user may not write the target (as access(W_OK) says)
  REPLACE_OWNER_NOT_KEPT = 2,  // the new file could not get the target's owner and group
};

class ReplacementFile {
 public:
  // Creates the temporary beside `target` (beside the file a symbolic link points to), with
  // the target's owner and group and its user.* extended attributes, and registers it for
  // removal should the run be interrupted (see temporary_cleanup.h). The target itself gets
  // a new inode on commit: other hard links keep the old content. nullopt, with the reason
  // in *failure when given, when the target does not resolve, the user may not write it, its
  // owner and group cannot be kept, or the temporary cannot be created.
  static std::optional<ReplacementFile> create(const char* target,
                                               ReplaceFailure* failure = nullptr);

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
