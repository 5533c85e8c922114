#pragma once
// A program folder for the play queue: the null sound output (the test plays frames with Fill), the
// stand-in plug-in enabled and recording, history and decoder reset, a "data" folder for queue.dat.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../plugin/PluginFixture.h"
#include "Tones.h"
#include "core/Log.h"
#include "core/TLanguage.h"
#include "platform/sound/SoundSystem.h"
#include "playback/THistory.h"
#include "playback/TPlayer.h"
#include "playback/TPlayer_CDG.h"
#include "playback/TPopular.h"
#include "playback/TQueue.h"

class QueueFolderTest : public PluginFolderTest {
 protected:
  void SetUp() override {
    PluginFolderTest::SetUp();
    ResetAll();
    WriteLog(u" ");  // the first call only starts the log
    std::filesystem::create_directories("data");
    standin::Install("standin.jps");
    Settings({{"standin.jps", 1}});
    InitQuietly();
  }
  void TearDown() override {
    ResetAll();
    PluginFolderTest::TearDown();
  }
  static void ResetAll() {
    TQueue::Reset();
    TPlayer::Reset();
    TPlayer_CDG::Reset();
    THistory::Reset();
    TPopular::Reset();
    TLanguage::Reset();
  }

  // The record a library would hand over for "songs/<name>.wav": the name is the first line and the title.
  static std::shared_ptr<TInfo> Record(const std::string& name) {
    auto info = std::make_shared<TInfo>();
    info->Line1 = FromUtf8(name);
    info->Line2 = u"Artist";
    info->Line3 = u"Album";
    info->File = u"songs/" + FromUtf8(name) + u".wav";
    info->Path = u"songs";
    info->Name = FromUtf8(name);
    info->Tags = std::make_shared<TFileInfo>();
    info->Tags->Title = FromUtf8(name);
    info->Tags->Artist = u"Artist";
    info->Tags->Album = u"Album";
    info->Tags->Genre = u"Genre";
    info->Tags->TrackNr = u"001";
    info->Tags->AlbumNr = u"01";
    return info;
  }
  static std::string SongPath(const std::string& name) { return "songs/" + name + ".wav"; }
  // Writes "songs/<name>.wav", a tone of `ms` milliseconds.
  void Tone(const std::string& name, int ms) { tones::Write(folder_ / SongPath(name), ms); }
  // Queues "songs/<name>.wav"; with ms above 0 the tone is written first, else the file is missing.
  void Queue(const std::string& name, int mode, int ms = 200, int extra = 0) {
    if (ms > 0) Tone(name, ms);
    TQueue::add2Queue(FromUtf8(SongPath(name)), Record(name), mode, extra);
  }
  // Plays `ms` milliseconds out.
  void Play(int ms) { sound_.Fill(tones::kRate * ms / 1000); }
  // Plays the current (short) song to its end and runs one step of the queue.
  void PlayOut() {
    Play(1000);
    TQueue::Update();
  }
  // The loudest sample of the next `frames` frames played.
  float Peak(int frames = 2000) {
    const std::vector<float> out = sound_.Fill(frames);
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    return peak;
  }

  // The messages the plug-in received since the last call, as "COMMAND => argument".
  static std::vector<std::string> Sent() {
    std::vector<std::string> sent;
    for (const std::string& message : standin::Messages()) sent.push_back(message.substr(message.find(": ") + 2));
    standin::Clear();
    return sent;
  }
  // The first lines of the queued songs, in queue order.
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& entry : TQueue::List) names.push_back(entry->Info ? ToUtf8(entry->Info->Line1) : "");
    return names;
  }

  // The descriptions the queue sends for songs made by Record (lengths under a second read 0).
  static std::string Added(const std::string& name, int mode, int position, int extra = 0) {
    return "JUKE_SONGLIST_ADD_SONG => " + std::to_string(mode) + "|" + std::to_string(position) + "|" + name +
           "|Artist|Album|Genre|0|001|01|" + std::to_string(extra) + "|" + SongPath(name);
  }
  static std::string Started(const std::string& name, int mode) {
    return "JUKE_SONG_START => " + std::to_string(mode) + "|" + name + "|Artist|Album|Genre|0|001|01|" + SongPath(name);
  }
  static std::string LoopEvent(const std::string& value) {
    return "JUKE_PLUGIN_EVENT_SEND => PLUGIN_EVENT_FEA_LOOP_MODE|\"" + value + "\"";
  }
  static inline const std::string kPosition = "JUKE_SONGLIST_CURRENTPOSITION => 1";
  static inline const std::string kFinish = "JUKE_SONG_FINISH => ";
  static inline const std::string kRestart = "JUKE_SONG_RESTART => ";
  static inline const std::string kSkip = "JUKE_SONG_SKIP => ";
  static inline const std::string kPause = "JUKE_SONG_PAUSE => ";

  platform::ScopedNullSoundSystem sound_;
};
