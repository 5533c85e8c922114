#pragma once
// What the Touchscreen GUI's files share: the screen width, the fonts by name, the height of "T", and the
// tests of the page kind and the queue view.

#include "platform/Text.h"

namespace touchscreen {

// The logical screen width.
int ScreenWidth();
// Selects one of the drawing layer's fonts by name ("Small", "Caption", "Body").
void UseFont(const Text& name);
// The height of "T" in the font in use.
int TH();
// The library on screen is an Albums or a Singles library.
bool MusicPage();
// The queue view is shown, or the player control items over it.
bool QueueView();
// The GUI in use is the Touchscreen GUI.
bool Active();
// Keeps a fade value within 0..1.
float Clamp01(float value);

}  // namespace touchscreen
