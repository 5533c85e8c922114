#pragma once
// A recording canvas bound to the drawing layer, with every setting the drawing layer reads at its default.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "controlpanel/TConfig.h"
#include "core/TColors.h"
#include "core/TLanguage.h"
#include "core/TMode.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/draw/TPaint.h"
#include "frontend/screen/TSlideShow.h"
#include "platform/draw/Draw2D.h"
#include "platform/draw/RecordingDraw.h"

// A canvas area: left, top, right, bottom.
struct PaintRect {
  float X1, Y1, X2, Y2;
};

// The canvas area a recorded text or picture covers once scaled and turned about its handle.
inline PaintRect Covered(const platform::DrawCall& call) {
  const float radians = call.Style.Rotation * static_cast<float>(M_PI) / 180.0f;
  const float c = std::round(std::cos(radians));
  const float s = std::round(std::sin(radians));
  const float hx = call.Style.HandleX * call.Style.ScaleX;
  const float hy = call.Style.HandleY * call.Style.ScaleY;
  PaintRect r = {1e9f, 1e9f, -1e9f, -1e9f};
  for (const auto& [px, py] : {std::pair{0.0f, 0.0f}, {call.W, 0.0f}, {0.0f, call.H}, {call.W, call.H}}) {
    const float x = call.X + (px - hx) * c - (py - hy) * s;
    const float y = call.Y + (px - hx) * s + (py - hy) * c;
    r = {std::min(r.X1, x), std::min(r.Y1, y), std::max(r.X2, x), std::max(r.Y2, y)};
  }
  return r;
}

class PaintFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TConfig::Reset();
    TJukebox::Reset();
    TLanguage::Reset();
    TMode::Reset();
    TColors::Reset();
    TSlideShow::Reset();
    TPaint::Reset();
    Canvas(640, 480);
  }
  void TearDown() override {
    platform::Draw2D::SetBackend(nullptr);
    platform::Draw2D::Reset();
    TPaint::Reset();
    TMode::Reset();
    TLanguage::Reset();
    TConfig::Reset();
  }

  // A fresh recording canvas of that size, turned by software.
  void Canvas(int width, int height, int rotation = 0) {
    TConfig::ScreenWidth = width;
    TConfig::ScreenHeight = height;
    TConfig::Rotation = rotation;
    canvas_ = std::make_unique<platform::RecordingDraw>(width, height);
    platform::Draw2D::SetBackend(canvas_.get());
    platform::Draw2D::Reset();
    canvas_->Calls.clear();
  }

  std::unique_ptr<platform::RecordingDraw> canvas_;
};
