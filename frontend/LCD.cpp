/*
 * ResetAll puts the static settings and display state back to the header's defaults, so a changed
 * default must be edited in both places.
 */
#include "frontend/LCD.h"

int LCD::Init(int /*keep*/) { return 0; }

int LCD::Update(const Text& /*screen*/) { return 0; }

int LCD::Reset() { return 0; }

int LCD::Command(const Text& /*key*/, const Text& /*value*/) { return 0; }

int LCD::Send(const Text& /*raw*/) { return 0; }

void LCD::ResetAll() {
  LastSent = {};
  Rows = {};
  Enable = 0;
  Spare59 = 0;
  SizeX = 0;
  SizeY = 0;
  Path = {};
  SizeByHand = 0;
  ShowType = 0;
  ComPort = 1;
  Spare118 = 1000;
  DeviceId = 89;
  DisplayIni = u"Siliconcraft SC4D Lite.ini";
  // Gives up this class's share; another owner would keep the port object alive.
  Port = {};
  Display = {};
  QueueOffset = 0;
  BlinkCount = 0;
  BlinkText = {};
  BlinkShown = {};
}
