// Every playable extension decodes, from a file and from memory alike.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/sound/SoundSystem.h"
#include "tests/platform/SoundMedia.h"
#include "tests/support/TempFolder.h"

using platform::ScopedNullSoundSystem;
using namespace sound_media;

namespace {

struct Format {
  std::string name;  // the case's name
  std::string ext;   // the song's file name extension
  std::string args;  // ffmpeg options that make it; "module" for the tracker module
  int lengthMs;      // what the song states
  int playedMs;      // what it plays (as the ffmpeg tool decodes it)
};

void PrintTo(const Format& format, std::ostream* out) { *out << format.name; }

class SoundFormatsTest : public TempFolderTest, public ::testing::WithParamInterface<Format> {
 protected:
  // Makes the song "song.<ext>".
  std::filesystem::path Make(const Format& format) {
    const auto path = folder_ / ("song." + format.ext);
    if (format.args == "module") {
      WriteBytes(path, ModuleBytes());
      return path;
    }
    if (!HaveFfmpeg()) return {};
    WriteBytes(folder_ / "source.wav", WavBytes(Sweep(kRate)));
    if (format.ext == "wav") return folder_ / "source.wav";
    return Encode(folder_ / "source.wav", path, format.args) ? path : std::filesystem::path();
  }

  ScopedNullSoundSystem sound{kRate};
};

TEST_P(SoundFormatsTest, PlaysToItsLengthFromFileAndMemoryAlike) {
  const Format& format = GetParam();
  const auto path = Make(format);
  if (path.empty()) GTEST_SKIP() << "needs the ffmpeg tool";

  auto fromFile = sound->OpenFile(FromUtf8(path.string()));
  ASSERT_TRUE(fromFile);
  EXPECT_NEAR(fromFile->LengthMs(), format.lengthMs, 40);
  const platform::SoundChannel channel = sound->Play(*fromFile);
  const std::vector<float> played = PlayOut(sound, channel);
  EXPECT_NEAR(channel.PositionMs(), format.playedMs, 15);
  EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](float s) { return s != 0; }));

  // Bytes lent by the caller, and bytes handed over.
  std::vector<uint8_t> bytes = ReadBytes(path);
  auto lent = sound->OpenMemory(std::span<const uint8_t>(bytes));
  ASSERT_TRUE(lent);
  EXPECT_EQ(lent->LengthMs(), fromFile->LengthMs());
  EXPECT_EQ(PlayOut(sound, sound->Play(*lent)), played);
  lent.reset();
  auto owned = sound->OpenMemory(std::move(bytes));
  ASSERT_TRUE(owned);
  EXPECT_EQ(PlayOut(sound, sound->Play(*owned)), played);
}

// TPlayer.AudioExtensions less ".zip" (an archive, opened by the player) and
// those no tool here can write: ".ape" (Monkey's Audio) and the tracker
// formats ".it", ".xm", ".s3m", ".mtm", ".umx", which FFmpeg reads through
// the same libopenmpt demuxer as ".mod".
INSTANTIATE_TEST_SUITE_P(Extensions, SoundFormatsTest,
                         ::testing::Values(Format{"wav", "wav", "", 1000, 1000}, Format{"mp3", "mp3", "", 1000, 1000},
                                           // FFmpeg's WMA decoder ends about 25 ms short.
                                           Format{"wma", "wma", "-c:a wmav2", 1000, 975},
                                           Format{"ogg", "ogg", "-c:a libvorbis", 1000, 1000},
                                           Format{"flac", "flac", "", 1000, 1000},
                                           Format{"fla", "fla", "-f flac", 1000, 1000},
                                           // FFmpeg keeps the AAC encoder's padding at the end.
                                           Format{"m4a", "m4a", "-c:a aac", 1000, 1022},
                                           // libopenmpt plays the last notes out past the stated length.
                                           Format{"mod", "mod", "module", 1280, 1380},
                                           // A rate and a layout that the mixer converts.
                                           Format{"mp3_mono_22050", "mp3", "-ac 1 -ar 22050", 1000, 1000},
                                           // Without its LAME header an MP3 states no length (FFmpeg
                                           // estimates it) and plays its encoder delay.
                                           Format{"mp3_without_header", "mp3", "-write_xing 0", 1045, 1045},
                                           // A cover picture beside the audio.
                                           Format{"mp3_with_cover", "mp3",
                                                  "-f lavfi -i color=c=red:s=64x64:d=0.1 -map 0:a -map 1:v "
                                                  "-frames:v 1 -c:v png -disposition:v:0 attached_pic",
                                                  1000, 1000}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
