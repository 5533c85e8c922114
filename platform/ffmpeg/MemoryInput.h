#pragma once
// An FFmpeg input over bytes in memory (songs unpacked from archives), so
// that they decode exactly like the same bytes read from a file.

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" {
#include <libavformat/avio.h>
}

namespace platform {

class MemoryInput {
 public:
  // The bytes must stay alive and unchanged for the input's lifetime.
  explicit MemoryInput(std::span<const uint8_t> bytes);
  ~MemoryInput();
  MemoryInput(const MemoryInput&) = delete;
  MemoryInput& operator=(const MemoryInput&) = delete;

  // The context to set as AVFormatContext::pb; nullptr when allocation failed.
  AVIOContext* Context() const { return context_; }

 private:
  static int Read(void* opaque, uint8_t* buffer, int size);
  static int64_t Seek(void* opaque, int64_t offset, int whence);

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  AVIOContext* context_ = nullptr;
};

}  // namespace platform
