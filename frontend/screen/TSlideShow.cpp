/*
 * Shows the pictures of one folder as a screensaver that fades from one to the next. reRead fills
 * the list, takeNextfile moves its first entry into Picture, and PAINT draws that picture and runs
 * the fades. PAINT only clears ChangeRequested, so a picture stays until a caller sets it.
 */
#include "frontend/screen/TSlideShow.h"

#include <algorithm>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TLanguage.h"
#include "frontend/draw/TPaint.h"
#include "platform/draw/Draw2D.h"
#include "platform/posix/Files.h"

using platform::Draw2D;

namespace {

bool IsPictureName(const Text& name) {
  // Without this check, the start of the last three letters would wrap below zero for shorter
  // names.
  if (name.size() < 3) return false;
  const Text ending = Lower(TextView(name).substr(name.size() - 3));
  return ending == u"png" || ending == u"jpg" || ending == u"bmp";
}

}  // namespace

int TSlideShow::reRead() {
  Pictures = {};
  const Text folder = TConfig::SlideshowPath;
  if (folder.empty()) return 0;
  const platform::FolderListing listing = platform::ListFolder(platform::ResolveCase(folder));
  if (!listing.skipped.empty())
    WriteLog(u"Skipped file names that are not UTF-8 or hold a line break in " + folder);
  for (const platform::FolderEntry& entry : listing.entries) {
    const Text& name = entry.name;
    if (name.empty()) break;
    if (name == u"." || name == u".." || name.find(u'?') != Text::npos) continue;
    const Text path = folder + u"/" + name;
    // The kind is checked as well as the name, so a folder called "x.png" is left out.
    if (platform::KindOf(platform::ResolveCase(path)) != platform::FileKind::File || !IsPictureName(name)) continue;
    auto picture = std::make_shared<TSlideShow>();
    picture->ImageFile = path;
    Pictures.push_back(std::move(picture));
  }
  return 0;
}

// The list is refilled as soon as its last entry is taken, so after a call it is empty only when
// the folder gave no pictures. PAINT relies on this when it returns early on an empty list.
int TSlideShow::takeNextfile() {
  Picture = {};
  if (Pictures.empty()) reRead();
  if (Pictures.empty()) return 0;
  Picture = loadImageChecked(Pictures.front()->ImageFile);
  Alpha = 0;
  Pictures.erase(Pictures.begin());
  // New files in the folder join the next round.
  if (Pictures.empty()) reRead();
  return 0;
}

int TSlideShow::PAINT() {
  // With nothing to fade out, or while TPaint::Fade is above 0.1, a request changes the picture at
  // once.
  if (Pictures.empty() || !Picture || TPaint::Fade > 0.1f) {
    if (ChangeRequested == 1) {
      ChangeRequested = 0;
      takeNextfile();
    }
  }
  if (Pictures.empty()) return 0;

  Draw2D::SetAlpha(1);
  Draw2D::Clear(0, 0, 0);
  Draw2D::SetAlpha(Alpha);
  Painting = 1;

  // The whole picture fits the screen as the visitor sees it: measured on its logical sides, so that a
  // portrait canvas fits as well as a turned landscape one.
  float scale = 1;
  if (Picture && Picture->Width > 0 && Picture->Height > 0) {
    const float sx = 2 * TPaint::getCenter(u"x") / Picture->Width;
    const float sy = 2 * TPaint::getCenter(u"y") / Picture->Height;
    // The smaller factor keeps both sides on the screen: 4000 x 2000 on 1920 x 1080 gives 0.48 and
    // 0.54, so 0.48 is used.
    scale = std::min(sx, sy);
  }

  if (ChangeRequested == 0) {
    Alpha += 0.1f;
    if (Alpha > 1) {
      Alpha = 1;
      if (FadedIn == 0) {
        FadedIn = 1;
        // The caption changes sides at full picture alpha, when its own alpha is 0, so the jump is
        // not seen. FadedIn limits this to once per fade-in.
        TextSide = -TextSide;
      }
    }
  } else {
    Alpha -= 0.1f;
    // The limit lies midway between the steps 0 and -0.1, so float rounding cannot shift the
    // change by a call.
    if (Alpha < -0.05f) {
      Alpha = 0;
      takeNextfile();
      ChangeRequested = 0;
      FadedIn = 0;
    }
  }

  TPaint::Draw_String(TLanguage::getWord(u"main.screensaver") + u" ", u"Big", 0, 0,
                      static_cast<int>(TPaint::getCenter(u"x") * 1.8f), 0, TextSide, (1 - Alpha) / 0.8f * 0.5f, 0);
  if (Picture) TPaint::Draw_Image(Picture, 0, 0, 0, 0, Alpha, scale, 0, 0);
  Painting = 0;
  return 0;
}

void TSlideShow::Reset() {
  Pictures = {};
  Picture = {};
  Alpha = 0;
  ChangeRequested = 0;
  FadedIn = 0;
  TextSide = -1;
  Painting = 0;
}
