// The dispatcher's handlers for the queue, playback, volume, credits, games and quitting.

#include "frontend/TMain.h"

void TMain::CmdAddAll(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdAddSong(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdNextSong(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdQuickPlay(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdRemove(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdQueue(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdHistory(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdSkip(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdStop(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdPauseResume(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdPause(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdFastMove(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdLoop(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdRandom(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdVolume(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdVolumeMute(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdVolumeChange(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdInsertCoin(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdPlayGame(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdQuit(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdShutdownEnd(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdShutdownNo(const Text& /*name*/, const Text& /*argument*/) {}
