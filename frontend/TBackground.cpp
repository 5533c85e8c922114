/*
 * Reset clears both pictures, zeroes the angle and starts Fade below zero.
 */
#include "frontend/TBackground.h"

int TBackground::Load(int /*flag*/) { return 0; }

int TBackground::Update() { return 0; }

int TBackground::Paint() { return 0; }

void TBackground::Reset() {
  Texture = {};
  Logo = {};
  Angle = 0;
  Fade = -0.5f;
}
