#pragma once
// One video file decoded by FFmpeg on a worker thread, scaled by swscale to the size it is shown at, without
// sound and looping for ever. The main thread takes the frame due at a play time and draws it itself.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Pixmap.h"

namespace platform {

class VideoPlayer {
 public:
  ~VideoPlayer();
  VideoPlayer(const VideoPlayer&) = delete;
  VideoPlayer& operator=(const VideoPlayer&) = delete;

  // Starts opening and decoding the file at `path` (UTF-8) into frames of width x height (at least 1 x 1).
  // Opening happens on the worker, so a file that turns out unplayable is only reported by Failed.
  static std::unique_ptr<VideoPlayer> Open(const std::string& path, int width, int height);

  // Frames decoded from now on are made at this size.
  void SetSize(int width, int height);
  // Main thread: puts the frame due at `ms` of play time (counted from the start and growing past the clip's
  // length while it loops) into `image`; false when there is no newer frame to show.
  bool Take(int64_t ms, TPixmap& image);
  // True once it is known that no frame will ever come: the file is missing, holds no video or none of its
  // frames decodes.
  bool Failed() const;
  // Frames decoded so far over every round (tests, benchmarks).
  int64_t Decoded() const;
  // Tests and benchmarks: returns once the frame due at `ms` and the one after it are decoded (or decoding
  // has ended), skipping what Take would skip.
  void WaitReady(int64_t ms);

 private:
  struct State;
  explicit VideoPlayer(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace platform
