#include "playback/TPlayer.h"

#include <span>

#include "core/Log.h"
#include "core/Paths.h"
#include "core/TFiles.h"
#include "platform/posix/Files.h"
#include "platform/zip/Zip.h"
#include "playback/TQueue.h"

namespace {

// The extension of an archive entry or a path: the text after the last "."
// of its last component, lower-cased; empty for "README" and folder entries.
Text ExtensionOf(TextView name) {
  const size_t slash = name.find_last_of(u"/\\");
  const TextView last = slash == TextView::npos ? name : name.substr(slash + 1);
  const size_t dot = last.rfind(u'.');
  return dot == TextView::npos ? Text() : Lower(last.substr(dot + 1));
}

// The extension tests are text searches in a list. An empty extension would
// occur in every list, so it never counts.
bool InList(TextView name, TextView list) {
  const Text extension = ExtensionOf(name);
  return !extension.empty() && list.find(extension) != TextView::npos;
}

// The path without the extension of its last component (and its dot).
Text WithoutExtension(const Text& path) {
  const size_t slash = path.find_last_of(u'/');
  const size_t dot = path.rfind(u'.');
  if (dot == Text::npos || (slash != Text::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

bool IsArchive(const Text& path) {
  const Text extension = ExtensionOf(path);
  return extension == u"zip" || extension == u"mdz";
}

std::span<const uint8_t> AsBytes(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

}  // namespace

TPlayer::~TPlayer() {
  // The sound goes with the entry, and the channel with it.
  if (channelOwner_ == this) {
    Channel = {};
    channelOwner_ = nullptr;
  }
}

int TPlayer::Init(int /*soundCard*/, int /*flags*/) { return 0; }

Text TPlayer::getSoundCard(int /*index*/) { return u"Not Working Yet"; }

int TPlayer::isPaused() { return 0; }

int TPlayer::IsPlaying() {
  if (!Channel) return -2;
  return Channel.IsPlaying() ? 1 : 0;
}

int TPlayer::getPosition() { return Channel ? static_cast<int>(Channel.PositionMs()) : 0; }

void TPlayer::Release() {
  if (channelOwner_ == this && sound) {
    // Releasing the sound silences the channel; forget it, so that Play
    // starts the song again instead of resuming a dead channel.
    Channel.Stop();
    Channel = {};
    channelOwner_ = nullptr;
  }
  sound.reset();  // before the bytes it reads
  Zip_CDGStream.reset();
  Zip_CDGBank.reset();
  Zip_MusicBank.reset();
  ZipObject.reset();
  tags_.reset();
  musicName_.clear();
}

int TPlayer::Open(const Text& path, int mode) {
  Release();
  File = NormalizeSlashes(path);
  const bool archive = IsArchive(File);

  if (archive) {
    if (!ZipObject) ZipObject = std::make_unique<platform::ZipReader>();
    if (ZipObject->Open(File)) {
      Zip_MusicBank = Extract(AudioExtensions, &musicName_);
      if (mode == 0) {
        Zip_CDGBank = Extract(u"cdg", nullptr);
        if (Zip_CDGBank) Zip_CDGStream = TStream::FromBytes(*Zip_CDGBank);
      }
      if (!Zip_MusicBank) WriteLog(u"Player: no audio entry in " + File);
    } else {
      WriteLog(u"Player: cannot open archive " + File + u" (" + FromUtf8(ZipObject->Error()) + u")");
    }
    ZipObject.reset();
  } else if (mode == 0) {
    OpenSiblingCdg();
  }

  if (mode == 1) {
    // Tags and length come from the tag reader, which is far cheaper than
    // opening a decoder; formats it cannot measure (tracker modules) are
    // measured by the sound layer below.
    if (Zip_MusicBank) {
      tags_ = platform::ReadSongTags(*Zip_MusicBank, musicName_);
    } else if (!archive) {
      tags_ = platform::ReadSongTags(File);
    }
    if (tags_) {
      for (const std::string& problem : tags_->problems)
        WriteLog(u"Player: tags of " + File + u": " + FromLatin1(problem));
    }
    if (tags_ && tags_->lengthMs > 0) {
      Length = static_cast<double>(tags_->lengthMs) / 1000;
      return 0;
    }
  }

  // An archive without a readable audio entry is not handed to the decoder
  // as a file: it is not a song, and the entry may have been refused for its
  // size.
  if (Zip_MusicBank) {
    sound = platform::GetSoundSystem().OpenMemory(AsBytes(*Zip_MusicBank));
  } else if (!archive) {
    sound = platform::GetSoundSystem().OpenFile(File);
  }
  if (sound) {
    Length = static_cast<double>(sound->LengthMs()) / 1000;
  } else {
    // Tags without a length from a file nothing can decode: not a song.
    tags_.reset();
    WriteLog(u"Player: cannot open " + File);
  }
  return 0;
}

void TPlayer::OpenSiblingCdg() {
  const Text base = WithoutExtension(File);
  const Text cdg = platform::ResolveCase(base + u".cdg");
  if (platform::KindOf(cdg) == platform::FileKind::File) {
    std::string bytes;
    if (platform::ReadWholeFile(cdg, bytes, MaxEntryBytes)) {
      Zip_CDGStream = TStream::FromBytes(std::move(bytes));
    } else {
      WriteLog(u"Player: cannot read " + cdg);
    }
    return;
  }
  const Text zip = base + u".zip";
  if (TFiles::FileCheck(zip) != 1) return;
  ZipObject = std::make_unique<platform::ZipReader>();
  if (ZipObject->Open(zip)) {
    Zip_CDGBank = Extract(u"cdg", nullptr);
    if (Zip_CDGBank) Zip_CDGStream = TStream::FromBytes(*Zip_CDGBank);
  } else {
    WriteLog(u"Player: cannot open archive " + zip + u" (" + FromUtf8(ZipObject->Error()) + u")");
  }
  ZipObject.reset();
}

int TPlayer::Pause() {
  if (Channel) Channel.SetPaused(true);
  return 0;
}

int TPlayer::Play(int restart) {
  if (!Channel && !File.empty()) Open(File, 0);
  if (!sound) {
    TQueue::PlayState = u"Not Found";
    return 0;
  }
  if (restart == 1 || !Channel) {
    Channel = platform::GetSoundSystem().Play(*sound);
    channelOwner_ = this;
  } else {
    Channel.SetPaused(false);
  }
  return 0;
}

int TPlayer::setLength(int /*ignored*/) {
  if (!sound) Open(File, 2);
  if (sound) Length = static_cast<double>(sound->LengthMs()) / 1000;
  return 0;
}

int TPlayer::SetPosition(int ms) {
  // Nothing may land within the last 2 seconds: the song would end before
  // anything is heard.
  if (Channel && ms < Length * 1000 - 2000) Channel.SetPositionMs(ms);
  return 0;
}

int TPlayer::SetVolume(double level) {
  if (Channel) platform::GetSoundSystem().SetVolume(static_cast<float>(level));
  return 0;
}

int TPlayer::Stop() {
  if (channelOwner_ == this) {
    Channel.Stop();
    Channel = {};
    channelOwner_ = nullptr;
  }
  Release();
  return 0;
}

std::unique_ptr<Tagger> TPlayer::getTags(const Text& path) {
  Open(path, 1);
  if (!sound && !tags_) {
    Stop();
    return nullptr;
  }
  // A song the tag reader does not know has no tags, only its length.
  const platform::SongTags none;
  auto tagger = Tagger::GetInfo(tags_ ? &*tags_ : &none);
  tagger->Length = Length;
  Stop();
  return tagger;
}

std::unique_ptr<std::string> TPlayer::Zip_ExtractFile(const Text& extensions) { return Extract(extensions, nullptr); }

std::unique_ptr<std::string> TPlayer::Extract(const Text& extensions, Text* name) {
  if (!ZipObject || !ZipObject->IsOpen()) return nullptr;
  const auto& entries = ZipObject->Entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!InList(entries[i].name, extensions)) continue;
    auto bytes = ZipObject->Read(i, MaxEntryBytes);
    if (!bytes) {
      WriteLog(u"Player: cannot extract " + entries[i].name + u" (" + FromUtf8(ZipObject->Error()) + u")");
      return nullptr;
    }
    if (name) *name = entries[i].name;
    return std::make_unique<std::string>(std::move(*bytes));
  }
  return nullptr;
}

int TPlayer::Zip_Valid(const Text& path, const Text& kind) {
  platform::ZipReader archive;
  if (!archive.Open(NormalizeSlashes(path))) return 0;
  const TextView list = kind.empty() ? TextView(AudioExtensions) : TextView(u"cdg");
  for (const auto& entry : archive.Entries()) {
    if (InList(entry.name, list)) return 1;
  }
  return 0;
}

void TPlayer::Reset() {
  Channel = {};
  channelOwner_ = nullptr;
}
