/*
 * Opens terminal devices as raw byte channels and offers a pseudo-terminal pair to test them
 * against. Opening checks the speed against a fixed table, then switches the descriptor to
 * blocking and raw mode; the later reads depend on that mode, because it makes them return at once
 * when nothing is waiting. Waiting for input goes through one poll helper and sending through one
 * write loop, both shared by the port and the pair. Each object owns its descriptors and closes
 * them when destroyed.
 */
#include "platform/posix/Serial.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

namespace {

struct Speed {
  int Baud;
  speed_t Code;
};

constexpr Speed kSpeeds[] = {
    {300, B300},     {600, B600},     {1200, B1200},   {2400, B2400},     {4800, B4800},
    {9600, B9600},   {19200, B19200}, {38400, B38400}, {57600, B57600},   {115200, B115200},
    {230400, B230400},
};

bool SpeedCode(int baud, speed_t& code) {
  for (const Speed& speed : kSpeeds) {
    if (speed.Baud == baud) {
      code = speed.Code;
      return true;
    }
  }
  return false;
}

int BaudOf(speed_t code) {
  for (const Speed& speed : kSpeeds) {
    if (speed.Code == code) return speed.Baud;
  }
  return 0;
}

// Raw 8N1 without flow control. Reads return what is there (VMIN and VTIME
// 0): waiting is done with poll, so a read never blocks.
bool MakeRaw(int fd, speed_t speed) {
  termios mode{};
  if (tcgetattr(fd, &mode) != 0) return false;
  cfmakeraw(&mode);
  mode.c_iflag &= ~(IXON | IXOFF | IXANY);
  // CSIZE is a mask over several bits, so it is cleared before CS8 is set; otherwise bits of the
  // old size could remain.
  mode.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
  // CLOCAL: a display has no carrier line to wait for.
  mode.c_cflag |= CS8 | CREAD | CLOCAL;
  mode.c_cc[VMIN] = 0;
  mode.c_cc[VTIME] = 0;
  // These two only change the local structure; the device changes at tcsetattr.
  if (cfsetispeed(&mode, speed) != 0 || cfsetospeed(&mode, speed) != 0) return false;
  return tcsetattr(fd, TCSANOW, &mode) == 0;
}

int PollIn(int fd, int ms) {
  pollfd entry{fd, POLLIN, 0};
  int result;
  do {
    result = poll(&entry, 1, ms < 0 ? 0 : ms);
  } while (result < 0 && errno == EINTR);
  // A hang-up or error without readable data counts as no input. A negative `ms` polls once
  // without waiting.
  return result > 0 && (entry.revents & POLLIN) ? 1 : 0;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part: if 4 of 10 bytes go out, the next round sends the remaining 6.
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

std::unique_ptr<SerialPort> SerialPort::Open(const Text& path, int baud) {
  speed_t speed;
  if (path.empty() || !SpeedCode(baud, speed)) return nullptr;
  // Non-blocking only while opening, so a missing carrier cannot hang us.
  const int fd = open(ToUtf8(path).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  const int flags = fcntl(fd, F_GETFL);
  // The order matters: `flags` is tested before it is used to clear O_NONBLOCK. On failure no
  // SerialPort owns the descriptor yet, so it is closed here.
  if (!isatty(fd) || flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || !MakeRaw(fd, speed)) {
    close(fd);
    return nullptr;
  }
  // A fresh open starts with empty buffers, whoever else holds the device.
  tcflush(fd, TCIOFLUSH);
  return std::unique_ptr<SerialPort>(new SerialPort(fd));
}

SerialPort::~SerialPort() { close(fd_); }

bool SerialPort::Write(std::string_view bytes) { return WriteAll(fd_, bytes); }

int SerialPort::Wait(int ms) {
  if (!PollIn(fd_, ms)) return 0;
  int waiting = 0;
  if (ioctl(fd_, FIONREAD, &waiting) != 0) return 0;
  return waiting;
}

std::string SerialPort::ReadAvailable() {
  std::string bytes;
  char buffer[256];
  for (;;) {
    const ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // With VMIN and VTIME at 0, an empty input buffer reads as 0, which ends the loop.
    if (got <= 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return bytes;
}

PtyPair::PtyPair() {
  char name[128];
  if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
    master_ = slave_ = -1;
    return;
  }
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  path_ = FromUtf8(name);
}

PtyPair::~PtyPair() {
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

std::string PtyPair::Read(size_t count, int ms) {
  std::string bytes;
  char buffer[256];
  while (master_ >= 0 && bytes.size() < count && PollIn(master_, ms)) {
    // Never takes more than was asked for: for a count of 300 the first read is limited to 256
    // bytes, and later bytes stay queued for the next call.
    const size_t want = std::min(count - bytes.size(), sizeof buffer);
    const ssize_t got = read(master_, buffer, want);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return bytes;
}

bool PtyPair::Write(std::string_view bytes) { return master_ >= 0 && WriteAll(master_, bytes); }

int PtyPair::Baud() const {
  termios mode{};
  if (slave_ < 0 || tcgetattr(slave_, &mode) != 0) return 0;
  // Settings belong to the terminal, not the descriptor, so a speed set by SerialPort::Open on
  // DevicePath() shows up here.
  return BaudOf(cfgetospeed(&mode));
}

}  // namespace platform
