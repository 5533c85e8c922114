// Filling the songs' tags: from the file names through a mask, or from the
// tags inside the files.

#include "core/Log.h"
#include "core/TLanguage.h"
#include "libraries/TFileList.h"
#include "libraries/TLibrary.h"
#include "libraries/TMask.h"
#include "playback/TPlayer.h"

namespace {

// An album a song does not really belong to is shown under the word for loose songs.
void SinglesAlbum(TFileInfo& song) {
  if (TFileList::ScanWithoutAlbums != 0) return;
  const Text album = Lower(song.Album);
  if (album.empty() || album == u"no album" || album == u"singles") song.Album = TLanguage::getWord(u"Singles.Songs");
}

// Takes every tag a library lists by; Time is left to the caller.
void TakeTags(TFileInfo& song, const Tagger& tags) {
  song.Artist = Trim(tags.Artist);
  if (TFileList::ScanWithoutAlbums == 0) song.Album = Trim(tags.Album);
  song.Track = Trim(tags.TrackNr);
  song.Title = Trim(tags.Title);
  song.Year = Trim(tags.Year);
  song.Genre = Trim(tags.Genre);
}

// A value cut from a file name whose "_" stood for another character takes
// the tag's text when both have the same length.
void RepairUnderscores(Text& value, const Text& tag) {
  // Equal length is the only test: "AC_DC" becomes "AC/DC" (5 and 5), while a tag "AC/DC Live"
  // (10) changes nothing. A value without a "_" can be replaced too.
  const Text trimmed = Trim(tag);
  if (!trimmed.empty() && trimmed.size() == value.size()) value = trimmed;
}

// The song's file below a folder, with one "/" between them however either is written.
Text PathBelow(const Text& folder, const Text& file) {
  // "/music/" and "/a.mp3" give "/music/a.mp3"; a folder of "/" shrinks to nothing and gives
  // "/a.mp3".
  size_t end = folder.size();
  while (end > 0 && folder[end - 1] == u'/') --end;
  const Text base = folder.substr(0, end);
  return StartsWith(file, u"/") ? base + file : base + u"/" + file;
}

void LogSong(const TFileInfo& song) {
  WriteLog(u"File Info: " + song.Genre + u" :: " + song.Artist + u" " + song.Album + u" " + song.Track + u" " +
           song.Title + u" " + song.Year + u" " + FromInt(static_cast<int64_t>(song.Time)));
}

}  // namespace

std::unique_ptr<Tagger> TFileList::getTag(const Text& fullPath) {
  TPlayer reader;
  return reader.getTags(fullPath);
}

// Needs a scan before it, since the files are looked up below ScanRoot. Songs to keep move into a
// second list that replaces Info at the end, so a song passed over by continue is dropped. A file
// is opened for its tags only when the title is missing or a "_" stands in the title or album.
int TFileList::setInfo(TMask& mask, int stops, const Text& /*unused*/, int keepUntitled, int /*unusedToo*/) {
  WriteLog(u"SetMask()");
  WriteLog(u"Artist: " + mask.getMask(u"Artist") + u" (required)");
  WriteLog(u"Title: " + mask.getMask(u"Title") + u" (required)");
  WriteLog(u"Album: " + mask.getMask(u"Album") + u" (required in Albums)");
  WriteLog(u"TrackNr: " + mask.getMask(u"TrackNr") + u" (optimal)");
  WriteLog(u"Year: " + mask.getMask(u"Year") + u" (optimal)");

  std::vector<std::shared_ptr<TFileInfo>> kept;
  kept.reserve(Info.size());
  for (auto& entry : Info) {
    TFileInfo& song = *entry;
    WriteLog(song.FILE);
    // Cuts this song's path into the mask's values; the getMask calls below read them, so this has
    // to come first.
    mask.setMask(song.FILE, mask.Stop, stops);
    song.Genre = mask.getMask(u"Genre");
    song.Artist = mask.getMask(u"Artist");
    if (ScanWithoutAlbums == 0) song.Album = mask.getMask(u"Album");
    song.Track = mask.getMask(u"TrackNr");
    song.Title = mask.getMask(u"Title");
    song.Year = mask.getMask(u"Year");
    // Zero marks the song as unread for setTags, which passes over songs that have a Time.
    song.Time = 0;

    // An artist of "Singles", in whatever case, also becomes the album, and the track number is
    // emptied.
    if (Lower(song.Artist) == u"singles") {
      song.Album = song.Artist;
      song.Track.clear();
    }

    Text comment;
    // With stops set, the comment is the mask's last field, and only if that is named None; the
    // Count test keeps the index from going below zero.
    if (stops == 0) {
      comment = mask.getMask(u"Comment");
    } else if (mask.Count > 0 && mask.Name[mask.Count - 1] == u"None") {
      comment = mask.Value[mask.Count - 1];
    }
    song.Comment = comment == u"(.)" ? Text() : comment;

    // keepUntitled lets an empty title pass, but a "_" in title or album still leads to the tags.
    const bool untitled = song.Title.empty() && keepUntitled == 0;
    if (untitled || song.Title.find(u'_') != Text::npos || song.Album.find(u'_') != Text::npos) {
      WriteLog(u"trying tagging the file, due title not found or have a _");
      const auto tags = getTag(PathBelow(ScanRoot, song.FILE));
      if (tags) {
        if (untitled) {
          // The tags replace the mask's artist too, even with an empty text, so the check below
          // judges the tags alone.
          TakeTags(song, *tags);
          song.Time = 0;
          SinglesAlbum(song);
          if (song.Artist.empty() || song.Title.empty()) {
            WriteLog(u"Some Important Tag Missing - Removed from the list");
            ProgressBlink();
            continue;
          }
        } else {
          if (ScanWithoutAlbums == 0) RepairUnderscores(song.Album, tags->Album);
          RepairUnderscores(song.Artist, tags->Artist);
          RepairUnderscores(song.Title, tags->Title);
        }
      }
      ProgressBlink();
    }
    LogSong(song);
    kept.push_back(std::move(entry));
  }
  Info.swap(kept);
  WriteLog(u"MaskEnd");
  return 0;
}

// Reads the songs whose Time is 0 and, unlike setInfo, drops a song when no tags are found. One
// with a Time is kept unopened, so a repeated call does not read it again.
int TFileList::setTags(const Text& root, int /*unused1*/, int /*unused2*/, int /*unused3*/) {
  WriteLog(u"SetTags() Invoked");
  WriteLog(u"Set ID3 tags - start");
  std::vector<std::shared_ptr<TFileInfo>> kept;
  kept.reserve(Info.size());
  for (auto& entry : Info) {
    TFileInfo& song = *entry;
    if (song.Time != 0) {
      kept.push_back(std::move(entry));
      continue;
    }
    WriteLog(u"Scan ID tag: " + root + song.FILE);
    const auto tags = getTag(PathBelow(root, song.FILE));
    ProgressBlink();
    bool keep = false;
    if (tags) {
      TakeTags(song, *tags);
      // A length of 0 leaves the song to be read again by the next call.
      song.Time = static_cast<float>(tags->Length);
      SinglesAlbum(song);
      keep = !song.Artist.empty() && !song.Title.empty();
      WriteLog(keep ? u"Tag Read Fine" : u"Some Important Tag Missing - Removed from the list");
    } else {
      WriteLog(u"Tags not found - Removed from the list");
    }
    ProgressBlink();
    if (keep) kept.push_back(std::move(entry));
  }
  Info.swap(kept);
  WriteLog(u"Set ID3 tags - End");
  WriteLog(u"SetTags() Finish");
  return 0;
}
