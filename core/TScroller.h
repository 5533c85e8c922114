#pragma once
// Plain state records read and written by the drawing layer and the screens;
// they hold no behaviour of their own.

#include "core/TObject.h"

// The state of one horizontally scrolling text line.
class TScroller : public TObject {
 public:
  float X = 0;             // scroll offset
  float Speed = 0;         // offset change per step
  int Way = 1;             // scroll direction
  ::Text Text;             // the scrolled text
  int CurrentX = 0;        // offset as drawn
  int W = 0;               // width of the visible box
  int TW = 0;              // width of the text
  float JukeboxSpeed = 0;  // step used by the Jukebox GUI
  int Time = 0;            // pause counter at the ends
  int Enable = 0;          // 1 while the text is wider than its box
  int Size = 0;            // font size the widths were measured with
};

// A pair of offsets used by the screens.
class TPosition : public TObject {
 public:
  float MoveX = 0;
  float MoveY = 0;
};
