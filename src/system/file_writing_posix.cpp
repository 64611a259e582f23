#include "system/file_writing.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "base/text.h"
#include "system/file_writing_system.h"

namespace fractales {
namespace {

// Writes all of `size` bytes to the descriptor, through short writes and
// interruptions; false (errno set) on failure.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// The signals that end a program run from a terminal or a session manager.
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The named temporary file while it exists, for the signal handler: a fixed
// buffer, since the handler may touch nothing that allocates.
char temporaryName[PATH_MAX];
volatile std::sig_atomic_t temporaryExists = 0;
struct sigaction previousActions[std::size(kEndingSignals)];

extern "C" void RemoveTemporaryAndEnd(int signal) {
  if (temporaryExists != 0) ::unlink(temporaryName);
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    if (kEndingSignals[i] == signal) ::sigaction(signal, &previousActions[i], nullptr);
  }
  // Blocked until this handler returns, then ends the program as it would have.
  ::raise(signal);
}

sigset_t EndingSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kEndingSignals) sigaddset(&set, signal);
  return set;
}

// While it lives, an ending signal removes the named temporary file first.
class TemporaryNameGuard {
 public:
  TemporaryNameGuard() {
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
      ::sigaction(kEndingSignals[i], nullptr, &previousActions[i]);
      // A signal the program ignores cannot end it during the write.
      if (previousActions[i].sa_handler == SIG_IGN) continue;
      struct sigaction action {};
      action.sa_handler = RemoveTemporaryAndEnd;
      sigemptyset(&action.sa_mask);
      ::sigaction(kEndingSignals[i], &action, nullptr);
    }
  }
  ~TemporaryNameGuard() {
    temporaryExists = 0;
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
      ::sigaction(kEndingSignals[i], &previousActions[i], nullptr);
    }
  }
  TemporaryNameGuard(const TemporaryNameGuard&) = delete;
  TemporaryNameGuard& operator=(const TemporaryNameGuard&) = delete;

  // Creates the file under a fresh name in `folder`; no signal can come
  // between its creation and the handler knowing its name.
  int Create(const std::string& folder) {
    const std::string pattern = folder + "/.fractales-XXXXXX";
    if (pattern.size() >= sizeof temporaryName) {
      errno = ENAMETOOLONG;
      return -1;
    }
    const sigset_t ending = EndingSignalSet();
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &ending, &before);
    std::memcpy(temporaryName, pattern.c_str(), pattern.size() + 1);
    const int fd = ::mkostemp(temporaryName, O_CLOEXEC);
    const int savedErrno = errno;
    temporaryExists = fd >= 0 ? 1 : 0;
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    errno = savedErrno;
    return fd;
  }
  const char* Name() const { return temporaryName; }

  void Forget() { temporaryExists = 0; }
};

// What the written file is to be: where its temporary goes, its mode, and
// whether a file is already there.
struct Target {
  std::string folder;
  mode_t mode = 0;
  bool exists = false;
};

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

Target LookAtTarget(const std::string& path) {
  const std::filesystem::path target(path);
  Target look;
  look.folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
  struct stat existing {};
  look.exists = ::lstat(path.c_str(), &existing) == 0;
  // A file being replaced keeps its mode; a new one is made as any program makes files.
  if (look.exists && ::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    look.mode = existing.st_mode & 07777;
  } else {
    look.mode = 0666 & ~CurrentUmask();
  }
  return look;
}

// Writes the bytes and sets the mode, on the descriptor: nothing is done
// by name to a file that someone else could swap meanwhile.
bool FillTemporary(int fd, std::span<const std::uint8_t> bytes, mode_t mode) {
  return WriteAll(fd, bytes.data(), bytes.size()) && ::fchmod(fd, mode) == 0;
}

enum class Unnamed { kWritten, kNotPossible };

// A new file written with no name until it is whole, so that an interrupted
// write leaves nothing (where the file system has unnamed files).
Checked<Unnamed> WriteUnnamed(const std::string& path, const Target& target, std::span<const std::uint8_t> bytes) {
  const int fd = ::open(target.folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return Unnamed::kNotPossible;
    return CannotWrite(path, std::strerror(errno));
  }
  bool done = FillTemporary(fd, bytes, target.mode);
  int savedErrno = errno;
  if (done) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    done = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
    savedErrno = errno;
  }
  if (::close(fd) != 0 && done) {
    savedErrno = errno;
    ::unlink(path.c_str());
    done = false;
  }
  if (done) return Unnamed::kWritten;
  // Another file took the name meanwhile, or /proc is missing: the named way.
  if (savedErrno == EEXIST || savedErrno == ENOENT) return Unnamed::kNotPossible;
  return CannotWrite(path, std::strerror(savedErrno));
}

// Through a named temporary file in the same folder, renamed over the target.
Checked<void> WriteNamed(const std::string& path, const Target& target, std::span<const std::uint8_t> bytes) {
  TemporaryNameGuard temporary;
  const int fd = temporary.Create(target.folder);
  if (fd < 0) return CannotWrite(path, std::strerror(errno));
  const bool filled = FillTemporary(fd, bytes, target.mode);
  const int savedErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!filled || !closed || ::rename(temporary.Name(), path.c_str()) != 0) {
    const int error = filled && closed ? errno : savedErrno;
    ::unlink(temporary.Name());
    return CannotWrite(path, std::strerror(error));
  }
  temporary.Forget();
  return {};
}

}  // namespace

Checked<void> WriteNamedFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  const Target target = LookAtTarget(path);
  if (!target.exists && TRY(WriteUnnamed(path, target, bytes)) == Unnamed::kWritten) return {};
  return WriteNamed(path, target, bytes);
}

Checked<NewFile> WriteNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  // O_EXCL claims the name; the umask makes the mode, as for any new file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EEXIST) return NewFile::kNameTaken;
  if (fd < 0) return CannotWrite(path.string(), std::strerror(errno), "create");
  const bool written = WriteAll(fd, bytes.data(), bytes.size());
  const int savedErrno = errno;
  if (::close(fd) != 0 || !written) {
    const int error = written ? errno : savedErrno;
    ::unlink(path.c_str());
    return CannotWrite(path.string(), std::strerror(error));
  }
  return NewFile::kWritten;
}

}  // namespace fractales
