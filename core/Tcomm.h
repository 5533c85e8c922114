#pragma once
// One serial link to a character display, named like a Windows port ("COM1")
// because the settings store the port number. "COM" + n is the device
// DevicePaths[n], or /dev/ttyS(n-1) when none is configured.

#include <map>
#include <memory>

#include "core/TObject.h"
#include "platform/Text.h"
#include "platform/posix/Serial.h"

class Tcomm : public TObject {
 public:
  // Milliseconds Wait waits for input.
  int timeout = 0;
  // The open device; empty while the port is closed or could not be opened.
  std::unique_ptr<platform::SerialPort> stream;
  // The port name, such as "COM1".
  Text id;

  // Opens the device of `id` for reading and writing (raw, 8N1, BaudRate);
  // `stream` stays empty when that fails.
  void Open();
  // Closes and reopens the port, dropping buffered data; nothing while closed.
  void Clean();
  // Sends each character as one byte, its low 8 bits, in order; nothing while
  // closed.
  void Send(TextView text);
  // Waits up to `timeout` ms for input; the bytes waiting, 0 when none came.
  int Wait();
  // Every byte waiting, one character per byte.
  Text Recv();

  // Configured device paths by port number.
  static inline std::map<int, Text> DevicePaths;
  // Line speed of every port.
  static inline int BaudRate = 9600;

  // The device of a port name: empty unless the name is "COM" (any case)
  // followed by a number from 1.
  static Text DevicePath(TextView name);

  // Forgets the configured paths and speed (tests).
  static void Reset() {
    DevicePaths.clear();
    BaudRate = 9600;
  }
};
