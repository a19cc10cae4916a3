// ReplacementFile on POSIX: mkstemp beside the target with its owner, group and user
// attributes, then fsync, fchmod and rename.
#include "lib/platform/replacement_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "lib/platform/temporary_cleanup.h"

namespace velk {
namespace {

// The path that the rewrite must replace: the file behind any symbolic links, so that the
// link itself survives. A target that does not exist yet is created as named.
bool resolve_target(const char* target, std::string* resolved) {
  char buffer[PATH_MAX];
  if (::realpath(target, buffer) != nullptr) {
    *resolved = buffer;
    return true;
  }
  struct stat info;
  if (errno == ENOENT && ::lstat(target, &info) != 0) {
    *resolved = target;
    return true;
  }
  return false;  // a dangling link or an unreadable path
}

// Permission bits for the new file: the target's own, or what a plain create would give.
unsigned target_mode(const std::string& path, uid_t* owner, gid_t* group) {
  struct stat info;
  if (::stat(path.c_str(), &info) == 0) {
    *owner = info.st_uid;
    *group = info.st_gid;
    return static_cast<unsigned>(info.st_mode & 07777);
  }
  mode_t mask = ::umask(0);
  ::umask(mask);
  *owner = static_cast<uid_t>(-1);
  *group = static_cast<gid_t>(-1);
  return static_cast<unsigned>(0666 & ~mask);
}

// Gives the new file the target's owner and group where they differ from its own; false
// when the system refuses (another user's file, a group we are not in).
bool keep_owner(int fd, uid_t owner, gid_t group) {
  struct stat info;
  if (owner == static_cast<uid_t>(-1) || ::fstat(fd, &info) != 0) {
    return owner == static_cast<uid_t>(-1);
  }
  const uid_t new_owner = info.st_uid == owner ? static_cast<uid_t>(-1) : owner;
  const gid_t new_group = info.st_gid == group ? static_cast<gid_t>(-1) : group;
  if (new_owner == static_cast<uid_t>(-1) && new_group == static_cast<gid_t>(-1)) {
    return true;
  }
  return ::fchown(fd, new_owner, new_group) == 0;
}

// Copies the target's user.* extended attributes to the new file. Other namespaces (security
// labels, access lists) belong to the system and are not copied; a file system without
// attributes has none to copy.
void copy_user_attributes(const std::string& target, int fd) {
  const ssize_t size = ::listxattr(target.c_str(), nullptr, 0);
  if (size <= 0) {
    return;
  }
  std::string names(static_cast<size_t>(size), '\0');
  const ssize_t got = ::listxattr(target.c_str(), names.data(), names.size());
  for (size_t at = 0; got > 0 && at < static_cast<size_t>(got); at = names.find('\0', at) + 1) {
    const char* name = names.c_str() + at;
    if (std::strncmp(name, "user.", 5) != 0) {
      continue;
    }
    const ssize_t length = ::getxattr(target.c_str(), name, nullptr, 0);
    if (length < 0) {
      continue;
    }
    std::string value(static_cast<size_t>(length), '\0');
    const ssize_t read = ::getxattr(target.c_str(), name, value.data(), value.size());
    if (read >= 0) {
      ::fsetxattr(fd, name, value.data(), static_cast<size_t>(read), 0);
    }
  }
}

std::string temporary_template(const std::string& target) {
  size_t slash = target.rfind('/');
  std::string directory = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  return directory + "." + base + ".velk-XXXXXX";
}

}  // namespace

std::optional<ReplacementFile> ReplacementFile::create(const char* target,
                                                       ReplaceFailure* failure) {
  ReplaceFailure ignored;
  ReplaceFailure& why = failure != nullptr ? *failure : ignored;
  why = REPLACE_CANNOT_CREATE;
  std::string resolved;
  if (target == nullptr || *target == '\0' || !resolve_target(target, &resolved)) {
    return std::nullopt;
  }
  uid_t owner;
  gid_t group;
  unsigned mode = target_mode(resolved, &owner, &group);
  // Only a file the user may write is replaced: the directory's permission alone would let
  // a read-only or another user's file be swapped for a new one.
  if (owner != static_cast<uid_t>(-1) && ::access(resolved.c_str(), W_OK) != 0) {
    why = REPLACE_NOT_WRITABLE;
    return std::nullopt;
  }
  std::string temp = temporary_template(resolved);
  hold_interrupts();
  int fd = ::mkstemp(temp.data());
  if (fd >= 0) {
    register_temporary(temp.c_str());
  }
  release_interrupts();
  if (fd < 0) {
    return std::nullopt;
  }
  FILE* stream = nullptr;
  if (!keep_owner(fd, owner, group)) {
    why = REPLACE_OWNER_NOT_KEPT;
  } else {
    stream = ::fdopen(fd, "wb");
  }
  if (stream == nullptr) {
    ::close(fd);
    ::unlink(temp.c_str());
    forget_temporary();
    return std::nullopt;
  }
  copy_user_attributes(resolved, fd);
  return ReplacementFile(std::move(resolved), std::move(temp), stream, mode);
}

ReplacementFile::ReplacementFile(std::string target, std::string temp, FILE* stream, unsigned mode)
    : target_(std::move(target)), temp_(std::move(temp)), stream_(stream), mode_(mode) {}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      stream_(std::exchange(other.stream_, nullptr)),
      mode_(other.mode_),
      committed_(std::exchange(other.committed_, true)) {}

ReplacementFile& ReplacementFile::operator=(ReplacementFile&& other) noexcept {
  if (this != &other) {
    discard();
    target_ = std::move(other.target_);
    temp_ = std::move(other.temp_);
    stream_ = std::exchange(other.stream_, nullptr);
    mode_ = other.mode_;
    committed_ = std::exchange(other.committed_, true);
  }
  return *this;
}

ReplacementFile::~ReplacementFile() {
  discard();
}

void ReplacementFile::discard() {
  if (stream_ != nullptr) {
    std::fclose(stream_);
    stream_ = nullptr;
  }
  if (!committed_ && !temp_.empty()) {
    ::unlink(temp_.c_str());
    forget_temporary();
  }
  committed_ = true;
}

bool ReplacementFile::commit() {
  if (stream_ == nullptr || committed_) {
    return false;
  }
  // Every step must succeed before the rename: a short write or a full disk leaves the
  // original as it was.
  bool ok = std::fflush(stream_) == 0 && std::ferror(stream_) == 0;
  int fd = ::fileno(stream_);
  ok = ok && ::fchmod(fd, static_cast<mode_t>(mode_)) == 0;
  ok = ok && ::fsync(fd) == 0;
  ok = (std::fclose(stream_) == 0) && ok;
  stream_ = nullptr;
  hold_interrupts();
  ok = ok && ::rename(temp_.c_str(), target_.c_str()) == 0;
  if (ok) {
    forget_temporary();
  }
  release_interrupts();
  if (!ok) {
    discard();
    return false;
  }
  committed_ = true;
  return true;
}

}  // namespace velk
