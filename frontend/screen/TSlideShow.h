#pragma once
// The slide-show screensaver: the pictures of one folder shown one after the other, each fading in and
// out. One record is one picture of the list.

#include <memory>
#include <vector>

#include "core/TObject.h"
#include "platform/Pixmap.h"

class TSlideShow : public TObject {
 public:
  Text ImageFile;  // the picture's full path

  static inline std::vector<std::shared_ptr<TSlideShow>> Pictures;  // pictures still to show, in folder order
  static inline std::shared_ptr<TPixmap> Picture;                   // the picture being shown
  static inline float Alpha = 0;                                    // alpha of the picture
  static inline int ChangeRequested = 0;  // while 1 the picture fades out and the next one is taken
  static inline int FadedIn = 0;          // 1 once the picture reached full alpha
  static inline int TextSide = -1;        // vertical anchor of the screensaver caption: -1 top, 1 bottom
  static inline int Painting = 0;         // 1 while the slide show draws: images then keep the alpha they are given

  // Rebuilds the list from the pictures (".png", ".jpg", ".bmp") of the slide-show folder. Returns 0.
  static int reRead();
  // Loads the next picture of the list; the folder is read again once the list runs out. Returns 0.
  static int takeNextfile();
  // Draws the slide show over the frame. Returns 0.
  static int PAINT();
  // Every class-level value back to its default (tests).
  static void Reset();
};
