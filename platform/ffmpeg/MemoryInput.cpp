/*
 * Serves FFmpeg's read and seek callbacks from a span of bytes, both working on one shared
 * position. Seek keeps that position between 0 and the span's size, so the subtraction in Read
 * cannot wrap.
 */
#include "platform/ffmpeg/MemoryInput.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

extern "C" {
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace platform {

namespace {

// FFmpeg's own default for file input.
constexpr int kBufferSize = 32768;

}  // namespace

MemoryInput::MemoryInput(std::span<const uint8_t> bytes) : bytes_(bytes) {
  auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
  if (!buffer) return;
  context_ = avio_alloc_context(buffer, kBufferSize, 0, this, &MemoryInput::Read, nullptr, &MemoryInput::Seek);
  // The context takes over the buffer only when its own allocation succeeds.
  if (!context_) av_free(buffer);
}

MemoryInput::~MemoryInput() {
  if (!context_) return;
  // FFmpeg may have replaced the buffer; free the one it holds now.
  av_freep(&context_->buffer);
  // This frees the context alone, so the buffer has to go first.
  avio_context_free(&context_);
}

int MemoryInput::Read(void* opaque, uint8_t* buffer, int size) {
  auto* self = static_cast<MemoryInput*>(opaque);
  const size_t left = self->bytes_.size() - self->pos_;
  const size_t count = std::min(left, static_cast<size_t>(std::max(size, 0)));
  if (count == 0) return AVERROR_EOF;
  std::memcpy(buffer, self->bytes_.data() + self->pos_, count);
  self->pos_ += count;
  return static_cast<int>(count);
}

int64_t MemoryInput::Seek(void* opaque, int64_t offset, int whence) {
  auto* self = static_cast<MemoryInput*>(opaque);
  const auto size = static_cast<int64_t>(self->bytes_.size());
  // A size query: the position stays where it is.
  if (whence & AVSEEK_SIZE) return size;
  int64_t target = 0;
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET: target = offset; break;
    case SEEK_CUR: target = static_cast<int64_t>(self->pos_) + offset; break;
    case SEEK_END: target = size + offset; break;
    default: return AVERROR(EINVAL);
  }
  // The end itself is a valid target: in 100 bytes, SEEK_END with -10 gives 90, with 0 gives 100,
  // where Read returns AVERROR_EOF.
  if (target < 0 || target > size) return AVERROR(EINVAL);
  self->pos_ = static_cast<size_t>(target);
  return target;
}

}  // namespace platform
