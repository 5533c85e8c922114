#include "core/Tcomm.h"

Text Tcomm::DevicePath(TextView name) {
  if (name.size() < 4 || !EqualsNoCase(name.substr(0, 3), u"COM")) return {};
  int number = 0;
  for (const char16_t unit : name.substr(3)) {
    // Past 4 digits no port exists; stopping also keeps the number in range.
    if (unit < u'0' || unit > u'9' || number > 9999) return {};
    number = number * 10 + (unit - u'0');
  }
  if (number < 1) return {};
  const auto configured = DevicePaths.find(number);
  if (configured != DevicePaths.end()) return configured->second;
  return u"/dev/ttyS" + FromInt(number - 1);
}

void Tcomm::Open() {
  // Close first: a device may allow one open at a time.
  stream.reset();
  stream = platform::SerialPort::Open(DevicePath(id), BaudRate);
}

void Tcomm::Clean() {
  if (stream) Open();
}

void Tcomm::Send(TextView text) {
  if (stream) stream->Write(ToLatin1(text));
}

int Tcomm::Wait() { return stream ? stream->Wait(timeout) : 0; }

Text Tcomm::Recv() { return stream ? FromLatin1(stream->ReadAvailable()) : Text(); }
