// The text queries the rest of the system reads the queue through.

#include <algorithm>

#include "core/TFunc.h"
#include "core/TLanguage.h"
#include "playback/TQueue.h"

namespace {

// The tag record of entry `index`; none past the end or for an entry without one.
const TFileInfo* TagsOf(size_t index) {
  if (index >= TQueue::List.size()) return nullptr;
  const auto& info = TQueue::List[index]->Info;
  return info && info->Tags ? info->Tags.get() : nullptr;
}

// The now-playing title: the head's display lines, shortened and joined.
Text Title(const TInfo& info) {
  Text title = info.Line1.empty() ? Text() : ShortTitle(info.Line1);
  const Text separator = TLanguage::getWord(u"language.ColonSeparate");
  // An empty line is left out together with its separator. With RightAlign 1 each later line goes
  // in front, so lines A, B and C read C, B, A from left to right.
  for (const Text* line : {&info.Line2, &info.Line3}) {
    if (line->empty()) continue;
    if (TLanguage::RightAlign == 1)
      title = ShortTitle(*line) + u" " + separator + u" " + title;
    else
      title += u" " + separator + u" " + ShortTitle(*line);
  }
  return title;
}

}  // namespace

Text TQueue::Status(const Text& key, int number) {
  const size_t count = List.size();
  if (key == u"Count") return FromInt(static_cast<int64_t>(count));
  if (key == u"Queue") {
    if (count == 0) return TLanguage::Reverse(u"0");
    // Starting at begin() + 1 leaves out the head and needs the empty-queue return above. A head
    // and three waiting songs, two of them with System 0, give 2 and, in brackets, 4.
    const auto chosen = std::count_if(List.begin() + 1, List.end(), [](const auto& e) { return e->System == 0; });
    return FromInt(chosen) + u" " + TLanguage::Reverse(u"(" + FromInt(static_cast<int64_t>(count)) + u")");
  }
  if (key == u"QueueNr") {
    // Numbers count from 1, so 1 asks for the head at index 0. A number past the end falls through
    // TagsOf to an empty text.
    if (number < 1) return {};
    const TFileInfo* tags = TagsOf(static_cast<size_t>(number) - 1);
    return tags ? tags->AlbumNr + u"." + tags->TrackNr : Text();
  }
  if (key == u"Player" || key == u"Status") {
    // Not a pure read: the correction is stored, so code that reads PlayState directly sees it
    // from then on.
    if (count == 0) PlayState = u"Queue Empty";
    return PlayState;
  }
  if (key == u"Position") {
    if (count == 0) return u"-1";
    return FromInt(List.front()->getPosition() / 1000);
  }
  if (key == u"Loop") return LoopMode;
  if (key == u"Title") {
    if (count == 0 || !List.front()->Info) return {};
    return Title(*List.front()->Info);
  }
  if (key == u"CurrentPlay") {
    const TFileInfo* tags = TagsOf(0);
    if (!tags) return {};
    const Text& track = tags->TrackNr;
    // Only the last two characters are kept: "005" gives "05". QueueNr gives the number in full.
    return tags->AlbumNr + u"." + (track.size() > 2 ? track.substr(track.size() - 2) : track);
  }
  return {};
}

Text TQueue::Total() {
  if (List.empty()) return u" " + TFunc::HumanTime(0, 1);
  const double played = List.front()->getPosition() / 1000.0;
  double chosen = 0;
  double all = 0;
  for (size_t i = 0; i < List.size(); ++i) {
    all += List[i]->Length;
    // The head counts as chosen whatever its System. A head of 200 seconds with 50 played, a
    // chosen song of 100 and an automatic one of 300 give 250 and 550.
    if (i == 0 || List[i]->System == 0) chosen += List[i]->Length;
  }
  // A position past a song's stated length (encoder padding, an unmeasured song) gives no negative time.
  chosen = std::max(0.0, chosen - played);
  all = std::max(0.0, all - played);
  const auto hours = [](double seconds) { return TFunc::HumanTime(static_cast<int64_t>(seconds), 1); };
  // Without waiting automatic songs both sums come from the same additions, so comparing the
  // doubles exactly is enough.
  if (chosen == all) return u" " + hours(chosen);
  if (TLanguage::RightAlign == 1) return u"(" + hours(all) + u") " + hours(chosen);
  return hours(chosen) + u" (" + hours(all) + u")";
}

Text TQueue::getTitle(int position, int field) {
  if (position < 0 || position >= static_cast<int>(List.size())) return {};
  const auto& info = List[static_cast<size_t>(position)]->Info;
  if (!info) return {};
  switch (field) {
    case 0:
      return info->Line1;
    case 1:
      return info->Line2;
    case 2:
      return info->Line3;
    case 3:
      return info->File;
    case 5:
      return info->Name;
    default:
      return info->Path;
  }
}

std::vector<std::shared_ptr<TInfo>> TQueue::GetList() {
  std::vector<std::shared_ptr<TInfo>> list;
  list.reserve(List.size());
  // Entries without a record are left out, so an index into the result can differ from the queue
  // position.
  for (const auto& entry : List)
    if (entry->Info) list.push_back(entry->Info);
  return list;
}

Text ShortTitle(const Text& text) {
  const Text trimmed = Trim(text);
  const size_t colon = text.find(u':');
  // A text ending in "]" skips this branch because its colon may lie inside the brackets: "Song
  // [Live: Oslo]" must give "Song", not "Oslo]".
  if ((trimmed.empty() || trimmed.back() != u']') && colon != Text::npos) return Trim(TextView(text).substr(colon + 1));

  // A trailing "[...]" part (a version, a live note) goes; the search starts before the last character.
  Text title = text;
  // Below two characters, size() - 2 would wrap round to a huge position.
  if (text.size() >= 2) {
    const size_t bracket = text.rfind(u'[', text.size() - 2);
    if (bracket != Text::npos) title = Trim(TextView(text).substr(0, bracket));
  }
  const size_t label = title.find(u':');
  return label == Text::npos ? title : Trim(TextView(title).substr(label + 1));
}
