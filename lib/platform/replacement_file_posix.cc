// ReplacementFile on POSIX: mkstemp beside the target, then fsync, fchmod and rename.
#include "lib/platform/replacement_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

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

std::string temporary_template(const std::string& target) {
  size_t slash = target.rfind('/');
  std::string directory = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  return directory + "." + base + ".velk-XXXXXX";
}

}  // namespace

std::optional<ReplacementFile> ReplacementFile::create(const char* target) {
  std::string resolved;
  if (target == nullptr || *target == '\0' || !resolve_target(target, &resolved)) {
    return std::nullopt;
  }
  uid_t owner;
  gid_t group;
  unsigned mode = target_mode(resolved, &owner, &group);
  std::string temp = temporary_template(resolved);
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    return std::nullopt;
  }
  // Keep the owner and group where we may (as root); ignore refusals, as a copy would.
  if (owner != static_cast<uid_t>(-1)) {
    [[maybe_unused]] int ignored = ::fchown(fd, owner, group);
  }
  FILE* stream = ::fdopen(fd, "wb");
  if (stream == nullptr) {
    ::close(fd);
    ::unlink(temp.c_str());
    return std::nullopt;
  }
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
  ok = ok && ::rename(temp_.c_str(), target_.c_str()) == 0;
  if (!ok) {
    discard();
    return false;
  }
  committed_ = true;
  return true;
}

}  // namespace velk
