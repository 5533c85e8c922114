#include "playback/TQueue.h"

#include <utility>

#include "core/Log.h"
#include "core/Paths.h"
#include "core/TFunc.h"
#include "core/TPlugins.h"
#include "platform/posix/Memory.h"
#include "playback/THistory.h"

namespace {

const Text kLoopEvent = u"PLUGIN_EVENT_FEA_LOOP_MODE";

}  // namespace

int TQueue::add2Queue(const Text& file, const std::shared_ptr<TInfo>& info, int mode, int extra) {
  auto entry = std::make_shared<TPlayer>();
  entry->Info = info;
  entry->System = mode;

  if (mode == 0) {
    // A visitor's choice drops the automatic fillers that were waiting. The plug-ins hear each one's
    // position as it stood before this call.
    std::vector<std::shared_ptr<TPlayer>> kept;
    for (size_t i = 0; i < List.size(); ++i) {
      if (i > 0 && List[i]->System == 1) {
        TPlugins::command(u"JUKE_SONGLIST_REMOVE_SONG", FromInt(static_cast<int64_t>(i) + 1));
        continue;
      }
      kept.push_back(std::move(List[i]));
    }
    List = std::move(kept);
  }

  entry->File = NormalizeSlashes(file);

  // Compared in the record's own precision, so that a stored 0.01 counts as measured.
  const std::shared_ptr<TFileInfo> tags = info ? info->Tags : nullptr;
  if (tags && tags->Time >= 0.01f) {
    entry->Length = tags->Time;
  } else {
    entry->setLength(0);
    if (tags) tags->Time = static_cast<float>(entry->Length);
  }

  size_t position = List.size();
  if (mode == 2) position = List.empty() ? 0 : 1;
  List.insert(List.begin() + static_cast<std::ptrdiff_t>(position), entry);

  UpdatePluginInfo(u"JUKE_SONGLIST_ADD_SONG", static_cast<int>(position), extra, 0);
  TPlugins::command(u"JUKE_SONGLIST_CURRENTPOSITION", u"1");

  Reorder();
  if (PlayState == u"Queue Empty") PlayState = u"Please Start";
  Update();
  return 0;
}

int TQueue::Update() {
  // A finished song leaves the queue and the next one is tried on the same step, so that a run of
  // unopenable songs is cleared at once.
  for (;;) {
    if (List.empty()) {
      PlayState = u"Queue Empty";
      return 0;
    }
    TPlayer& head = *List.front();

    if (PlayState == u"Please Start" || PlayState == u"Skippet") {
      UpdatePluginInfo(u"JUKE_SONG_START", 0, 0, 0);
      head.Play(0);
      head.System = 0;
      if (PlayState != u"Not Found") {
        KeepLevel(head);
        StartVideo(head);
        PlayState = u"Playing";
        WriteLog(u"Playing: " + head.File);
      }
    }

    bool stopped = false;
    if (head.Zip_CDGStream) {
      const int ms = head.getPosition();
      if (CDGPlayer) {
        CDGPlayer->Update(ms);
        // Karaoke data that ends before the audio ends the song.
        if (TPlayer_CDG::DataEnded()) {
          head.Stop();
          stopped = true;
        }
      }
    }

    const bool notFound = PlayState == u"Not Found";
    const bool finished = (PlayState == u"Playing" && head.IsPlaying() == 0) || stopped || notFound;
    // A paused or stopped song keeps its channel, which still reports playing.
    if (!finished) return 0;

    // A song that cannot be opened leaves the queue whatever the loop mode: restarting it would leave
    // the queue "Playing" with nothing to hear.
    if (!notFound) {
      THistory::Add(head.Info);
      if (LoopMode == u"Allways") {
        TPlugins::command(u"JUKE_SONG_RESTART", u"");
        TPlugins::SendEvent(kLoopEvent, u"ENABLE YES");
        head.Stop();
        head.Play(1);
        if (PlayState == u"Not Found") continue;  // gone since it last played
        KeepLevel(head);
        StartVideo(head);
        PlayState = u"Playing";
        return 0;
      }
      if (LoopMode == u"Once") {
        TPlugins::command(u"JUKE_SONG_RESTART", u"");
        TPlugins::SendEvent(kLoopEvent, u"DISABLE NO");
        LoopMode = u"No";
        // Restarts the sound still loaded; the new decoder starts the karaoke data from its start too.
        head.Play(1);
        if (PlayState == u"Not Found") continue;
        KeepLevel(head);
        StartVideo(head);
        PlayState = u"Playing";
        return 0;
      }
    }

    head.Stop();
    DropDecoder();
    List.erase(List.begin());
    // What the song's decoding freed goes back to the system; left in the heap's gaps it would add up
    // over a day of songs.
    platform::ReturnFreeMemory();
    TPlugins::command(u"JUKE_SONG_FINISH", u"");
    PlayState = u"Please Start";
  }
}

int TQueue::Skip(int silent) {
  if (List.empty()) return 0;
  // The decoder belongs to the song that leaves.
  DropDecoder();
  if (List.front()->IsPlaying() != -2) List.front()->Stop();
  List.erase(List.begin());
  if (silent != 1) TPlugins::command(u"JUKE_SONG_SKIP", u"");
  Save();
  LoopMode = u"No";
  Random();
  PlayState = u"Skippet";
  Update();
  return 0;
}

int TQueue::StopSong() {
  if (List.empty()) return 0;
  TPlayer& head = *List.front();
  // A song that has just ended is finished by the next Update, not stopped.
  if (PlayState == u"Playing" && head.IsPlaying() == 0) return 0;
  head.Stop();
  TPlugins::command(u"JUKE_SONG_PAUSE", u"");
  TPlugins::command(u"JUKE_SONG_RESTART", u"");
  // Reopened from the start and held there; the karaoke picture returns only when the song starts anew.
  head.Play(1);
  head.Pause();
  KeepLevel(head);
  PlayState = u"Stoppet";
  DropDecoder();
  Update();
  return 0;
}

int TQueue::Play(int restart) {
  if (List.empty()) return 0;
  TPlayer& head = *List.front();
  if (restart == 1) {
    head.Play(1);
    if (head.IsPlaying() == 1) {
      KeepLevel(head);
      PlayState = u"Playing";
    } else {
      Skip(1);
    }
  } else {
    head.Play(0);
    // An unopenable head keeps "Not Found", so that Update drops it instead of waiting for its end.
    if (PlayState != u"Not Found") {
      KeepLevel(head);
      PlayState = u"Playing";
    }
  }
  if (!List.empty()) List.front()->System = 0;
  Update();
  return 0;
}

int TQueue::Pause() {
  if (List.empty()) return 0;
  List.front()->Pause();
  PlayState = u"Pause";
  return 0;
}

double TQueue::Position(double seconds) {
  if (List.empty()) return 0.0;
  TPlayer& head = *List.front();
  if (seconds == 0) return head.getPosition() / 1000.0;
  // The player itself refuses targets within the song's last 2 seconds.
  if (head.Length >= seconds - 2) head.SetPosition(static_cast<int>(seconds * 1000));
  return 0.0;
}

int TQueue::Loop(const Text& mode) {
  if (List.empty()) return 0;
  if (mode == u"No" || mode == u"Once" || mode == u"Allways") {
    LoopMode = mode;
    return 0;
  }
  Text value;
  if (LoopMode == u"No") {
    LoopMode = u"Once";
    value = u"ENABLE OFF";
  } else if (LoopMode == u"Once") {
    LoopMode = u"Allways";
    value = u"ENABLE ON";
  } else {
    LoopMode = u"No";
    value = u"DISABLE OFF";
  }
  TPlugins::SendEvent(kLoopEvent, value);
  return 0;
}

int TQueue::Random() {
  if (RandomMode == 0) return 0;
  for (const auto& entry : List) entry->System = 0;
  const int n = static_cast<int>(List.size());
  // The head stays in place while it sounds (playing, paused or stopped): the state machine treats
  // position 0 as the song on the channel. Restored songs waiting under "Queue Empty" keep their
  // first song too.
  const bool keepHead = PlayState == u"Queue Empty" || (n > 0 && List.front()->IsPlaying() != -2);
  if (n >= 2) {
    std::uniform_int_distribution<int> draw(0, n - 1);
    for (int i = 0; i < 2 * n + 1; ++i) {
      const int a = draw(Shuffler);
      const int b = draw(Shuffler);
      if (a == b || (keepHead && (a == 0 || b == 0))) continue;
      TFunc::swaplinks(List, a, b);
    }
  }
  Reorder();
  return 0;
}

int TQueue::Remove() {
  if (List.empty()) return 0;
  if (List.size() == 1) {
    List.front()->Stop();
    PlayState = u"Queue Empty";
    DropDecoder();
    List.clear();
    return 1;
  }
  List.pop_back();
  return 1;
}

int TQueue::Reorder() {
  for (size_t i = 0; i < List.size(); ++i) List[i]->Position = static_cast<int>(i);
  return 0;
}

int TQueue::setVolume(float volume, float master) {
  // Two 0-100 scales to the 0.0-1.0 level of the sound layer: 70 and 100 give 0.7.
  Level = static_cast<double>(volume) * (static_cast<double>(master) / 100) * 0.01;
  if (!List.empty()) List.front()->SetVolume(Level);
  return 0;
}

int TQueue::StartVideo(TPlayer& entry) {
  if (!entry.Zip_CDGStream) return 0;
  CDGPlayer = std::make_unique<TPlayer_CDG>();
  CDGPlayer->Init(entry.Zip_CDGStream);
  return 0;
}

int TQueue::UpdatePluginInfo(const Text& message, int position, int extra, int /*ignored*/) {
  if (position < 0 || position >= static_cast<int>(List.size())) return 0;
  const TPlayer& entry = *List[static_cast<size_t>(position)];
  if (!entry.Info || !entry.Info->Tags) return 0;
  const TFileInfo& tags = *entry.Info->Tags;
  const bool start = message == u"JUKE_SONG_START";
  const auto field = [](const Text& text) { return Replace(text, u"|", u""); };

  Text text = FromInt(entry.System) + u"|";
  if (!start) text += FromInt(static_cast<int64_t>(position) + 1) + u"|";
  text += field(tags.Title) + u"|" + field(tags.Artist) + u"|" + field(tags.Album) + u"|" + field(tags.Genre) + u"|";
  text += FromInt(static_cast<int64_t>(entry.Length)) + u"|" + tags.TrackNr + u"|" + tags.AlbumNr + u"|";
  if (!start) text += FromInt(extra) + u"|";
  text += entry.File;
  TPlugins::command(message, TFunc::UTF8(text));
  return 0;
}

int TQueue::Sort() { return 0; }

void TQueue::DropDecoder() {
  if (!CDGPlayer) return;
  CDGPlayer->Close();
  CDGPlayer.reset();
}

void TQueue::KeepLevel(TPlayer& head) {
  if (Level >= 0) head.SetVolume(Level);
}

void TQueue::Reset() {
  if (CDGPlayer) CDGPlayer->Close();
  CDGPlayer.reset();
  for (const auto& entry : List) entry->Stop();
  List.clear();
  PlayState = u"Queue Empty";
  LoopMode = u"No";
  RandomMode = 0;
  Level = -1;
  Shuffler.seed(std::random_device{}());
}
