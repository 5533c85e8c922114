// The dispatcher's handlers for navigation, libraries, the control panel, search and the screen.

#include "frontend/TMain.h"

void TMain::CmdBack(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdCancel(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdClear(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdDelete(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdHide(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdHideControls(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdCoverart(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdHome(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdLibrary(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdGuiCheck(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdGuiSwitch(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdPages(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdRefresh(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdNumber(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdOK(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdJumpTo(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdLetter(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdConfig(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdControl(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdLogOff(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdGenreLock(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdGenreUnlock(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdSimpleMode(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdFind(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdSearch(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdSort(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdBlank(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdRotate(const Text& /*name*/, const Text& /*argument*/) {}

void TMain::CmdScreenshot(const Text& /*name*/, const Text& /*argument*/) {}
