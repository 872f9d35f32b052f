// Reading a map file from disk, block by block, without ever blocking on a FIFO or device.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "map/LoadMap.h"

namespace {

constexpr std::size_t BlockSize = 128 * 1024;
// How long a FIFO or device may keep us waiting for its next bytes.
constexpr int IdleTimeoutMs = 1000;

void CannotOpen(LoadOutcome& outcome, const std::string& path, int error) {
  outcome.Result = LoadResult::Failed;
  outcome.Message = "Cannot open file \"" + path + "\". " + std::strerror(error);
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads into `buffer`; returns the byte count, 0 at the end, or -1 with errno set.
ssize_t ReadSome(int fd, char* buffer) {
  for (;;) {
    const ssize_t n = ::read(fd, buffer, BlockSize);
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
    pollfd ready{fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, IdleTimeoutMs);
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) {
      if (polled == 0) errno = EAGAIN;
      return -1;
    }
  }
}

}  // namespace

LoadOutcome LoadMapFile(const std::string& path) {
  LoadOutcome outcome;
  // O_NONBLOCK keeps the open of a FIFO without a writer from waiting for one.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) {
    CannotOpen(outcome, path, errno);
    return outcome;
  }
  const auto buffer = std::make_unique_for_overwrite<char[]>(BlockSize);
  MapParser parser(outcome);
  for (;;) {
    const ssize_t n = ReadSome(file.get(), buffer.get());
    if (n < 0) {
      CannotOpen(outcome, path, errno);
      return outcome;
    }
    if (n == 0 || !parser.Feed(buffer.get(), static_cast<std::size_t>(n))) break;
  }
  parser.Finish();
  return outcome;
}
