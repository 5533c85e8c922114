#pragma once
// Video clips made by the tests with the ffmpeg command-line tool: FFmpeg's moving test pattern, which
// differs from frame to frame, encoded at a chosen size and length.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace clips {

// Encodes `seconds` of the test pattern at width x height, 25 frames a second, into `out`; `codec` is the
// ffmpeg encoder option text. False when the tool failed.
inline bool Make(const std::filesystem::path& out, int seconds, int width, int height,
                 const std::string& codec = "-c:v mpeg4 -q:v 2") {
  const std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i testsrc=duration=" +
                              std::to_string(seconds) + ":size=" + std::to_string(width) + "x" +
                              std::to_string(height) + ":rate=25 " + codec + " '" + out.string() + "'";
  return std::system(command.c_str()) == 0 && std::filesystem::exists(out);
}

// Copies the first `share` of `from` to `to`: a file cut off in the middle of its frames.
inline void Truncate(const std::filesystem::path& from, const std::filesystem::path& to, double share) {
  std::ifstream in(from, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  bytes.resize(static_cast<size_t>(static_cast<double>(bytes.size()) * share));
  std::ofstream(to, std::ios::binary) << bytes;
}

}  // namespace clips
