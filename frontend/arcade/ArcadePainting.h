#pragma once
// What the Arcade painters (list view, label grid, cover table, queue view) draw alike: the two fades, the
// dark boxes behind elements on a picture background, the highlight of the selected entry, covers loaded
// one at a time, and the preview video an entry hands over.

#include <functional>
#include <memory>

#include "platform/Pixmap.h"
#include "platform/Text.h"

class TInterface;

class ArcadePainting {
 public:
  ArcadePainting() = delete;

  // Test seam: when set, gives the pictures of icon names instead of the icon set.
  static inline std::function<std::shared_ptr<TPixmap>(const Text& name)> IconSource;
  // Page count the cover table saw last; a change holds back the next cover load.
  static inline int TablePages = 0;

  // The GUI fade times the screen's own fade: every painter alpha is a share of it.
  static float Fades();
  // Sets the drawing alpha to share x Fades().
  static void Alpha(float share);
  // The dark box that keeps an element readable on a picture background; nothing on other backgrounds.
  static void BackgroundBox(int x, int y, int w, int h);
  // The selected entry is highlighted only while no panel, text entry or typed number takes the input.
  static bool HighlightShown();
  // The toolbar shows the press of a command that acts on the selected entry.
  static bool Flashing();
  // The highlight colour: a new random colour each frame while flashing, else the pulsing theme colour.
  static void HighlightColour(bool flashing);
  // The highlighted entry names the window; on the front page it may also give the page its history text.
  static void TakeCaption(const TInterface& entry, bool takeHistory);
  // Loads the entry's cover when it has a file, none yet, and the cover delay allows a load now.
  static void LoadCoverLazily(TInterface& entry);
  // The picture of an icon name; none for names without one.
  static std::shared_ptr<TPixmap> Icon(const Text& name);
  // While a per-entry video is due and no page video is set, the entry's video becomes the page video
  // (both cleared when its file is missing); the preview then waits for the idle time again.
  static void TakeVideo(TInterface& entry);
  // Selects one of the drawing layer's fonts by name.
  static void UseFont(const Text& name);
  // The line height of the font in use.
  static int FontHeight();
  // The width of a number box: one "0" more than the number has characters, in the font in use.
  static int NumberWidth(const Text& number);
  // Every class-level value back to its default (tests).
  static void Reset();
};
