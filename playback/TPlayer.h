#pragma once
// One queue entry and the player of its song: a plain audio file, or a ".zip"
// / ".mdz" karaoke archive holding the audio and its CD+G graphics. Every
// entry plays on the sound layer's one channel, so only one song sounds at a
// time; the libraries also make throw-away entries to read tags and to test
// archives while scanning.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/TInfo.h"
#include "core/TObject.h"
#include "platform/Stream.h"
#include "platform/Text.h"
#include "platform/sound/SoundSystem.h"
#include "platform/taglib/TagReader.h"
#include "platform/zip/Zip.h"
#include "playback/Tagger.h"

class TPlayer : public TObject {
 public:
  std::shared_ptr<TInfo> Info;  // the entry's display record with its tag record
  int System = 0;               // add mode: 0 visitor's choice, 1 automatic filler, 2 play next
  double Length = 0;            // song length in seconds; 0 until measured
  int Position = 0;             // 0-based queue position as last renumbered
  Text File;                    // the song's path with "/" separators
  std::shared_ptr<TStream> Zip_CDGStream;         // the song's CD+G data (the decoder shares it); none without karaoke
  std::unique_ptr<std::string> Zip_CDGBank;       // an archive's CD+G entry, in memory
  std::unique_ptr<std::string> Zip_MusicBank;     // an archive's audio entry, in memory; the sound reads it
  std::unique_ptr<platform::ZipReader> ZipObject;  // the reader while an archive is open
  std::unique_ptr<platform::Sound> sound;          // the opened song; declared last, released first

  // The channel of the song now sounding, shared by every entry; empty when
  // nothing was started or after Stop.
  static inline platform::SoundChannel Channel;
  // The playable extensions, also read by the library scanners. An extension
  // counts when its text occurs anywhere in a list like this one.
  static inline const Text AudioExtensions = u".wav.mp3.wma.ogg.flac.fla.m4a.ape.it.xm.s3m.mtm.mod.umx.zip";
  // The largest archive entry (or ".cdg" file) read into memory.
  static constexpr int64_t MaxEntryBytes = int64_t{512} * 1024 * 1024;

  TPlayer() = default;
  ~TPlayer() override;
  TPlayer(const TPlayer&) = delete;
  TPlayer& operator=(const TPlayer&) = delete;

  // The control panel's sound-card choice; nothing to do on this system. Returns 0.
  static int Init(int soundCard, int flags);
  // The sound card's name as the control panel shows it: "Not Working Yet".
  static Text getSoundCard(int index);

  // Always 0.
  int isPaused();
  // -2 without a channel; 1 while it plays or is paused; 0 once the song has ended.
  int IsPlaying();
  // The tags of the file with Length set to its measured length; the file is
  // released afterwards. None when it cannot be opened.
  std::unique_ptr<Tagger> getTags(const Text& path);
  // Milliseconds played out on the channel; 0 without one.
  int getPosition();
  // Opens the song: mode 0 for playing, with its CD+G data; 1 tags only; any
  // other value for measuring, without CD+G data. Returns 0.
  int Open(const Text& path, int mode);
  // Pauses the channel, when there is one. Returns 0.
  int Pause();
  // Starts the song (opening it first when no channel exists), restarts it
  // with restart 1, or resumes the paused channel; a song that cannot be
  // opened sets the queue's state "Not Found". Returns 0.
  int Play(int restart);
  // Measures Length, opening the song for measuring when no sound is open.
  // The argument is ignored. Returns 0.
  int setLength(int ignored);
  // Seeks the channel; a target within the song's last 2 seconds is ignored. Returns 0.
  int SetPosition(int ms);
  // Sets the level (0.0 to 1.0) when there is a channel; the sound layer keeps
  // it for later songs. Returns 0.
  int SetVolume(double level);
  // Stops the channel this entry started and forgets it; releases the sound,
  // the CD+G data and the audio bytes. Harmless twice. Returns 0.
  int Stop();
  // In the open archive, the bytes of the first entry (archive order) whose
  // lower-case extension occurs in the list; none without a match or archive.
  std::unique_ptr<std::string> Zip_ExtractFile(const Text& extensions);
  // 1 when the archive holds an entry whose extension occurs in
  // AudioExtensions (empty kind) or in "cdg" (any other kind), else 0.
  int Zip_Valid(const Text& path, const Text& kind);

  // Forgets the channel (tests; call while the sound system still exists).
  static void Reset();

 private:
  // Extracts like Zip_ExtractFile and tells the entry's name.
  std::unique_ptr<std::string> Extract(const Text& extensions, Text* name);
  // Reads the CD+G data beside a song file: its ".cdg" file, else the first
  // CD+G entry of its ".zip" archive.
  void OpenSiblingCdg();
  // Releases everything Open made.
  void Release();

  std::optional<platform::SongTags> tags_;  // what a tags-only Open read
  Text musicName_;                          // the archive entry Zip_MusicBank came from

  // The entry that started Channel: only it may stop the channel, so that a
  // scanner's throw-away entry never silences the song that plays.
  static inline const TPlayer* channelOwner_ = nullptr;
};
