#pragma once
// Serial devices through termios: raw bytes, 8 data bits, no parity, one stop
// bit, no flow control. Also a pseudo-terminal pair that stands in for a
// serial cable in tests.

#include <memory>
#include <string>
#include <string_view>

#include "platform/Text.h"

namespace platform {

class SerialPort {
 public:
  // Opens a terminal device for reading and writing at `baud` and drops
  // whatever it had buffered; nullptr when it cannot be opened, is not a
  // terminal, or the speed is not a standard one.
  static std::unique_ptr<SerialPort> Open(const Text& path, int baud);
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Writes every byte in order; false when the device refused some.
  bool Write(std::string_view bytes);
  // Waits up to `ms` milliseconds for input; the number of bytes waiting, 0
  // when none came in time.
  int Wait(int ms);
  // Every byte waiting now, without waiting for more.
  std::string ReadAvailable();

 private:
  explicit SerialPort(int fd) : fd_(fd) {}
  int fd_;
};

// Both ends of a pseudo-terminal (tests). The port under test opens
// DevicePath(); the test plays the device at the other end.
class PtyPair {
 public:
  PtyPair();
  ~PtyPair();
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  bool IsOpen() const { return master_ >= 0; }
  const Text& DevicePath() const { return path_; }
  // Up to `count` bytes the port sent, waiting at most `ms` milliseconds for
  // each to arrive.
  std::string Read(size_t count, int ms = 2000);
  // Sends bytes to the port.
  bool Write(std::string_view bytes);
  // The line speed currently set on the terminal, in baud; 0 when unknown.
  int Baud() const;

 private:
  int master_ = -1;
  // Held open so the terminal keeps its settings and never hangs up while the
  // port under test closes and reopens.
  int slave_ = -1;
  Text path_;
};

}  // namespace platform
