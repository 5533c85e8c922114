/*
 * Loads plug-in libraries, keeps a record in List for each accepted one, and passes text messages
 * to them. init has to run first: it fills List, takes the enable flags from the settings file,
 * announces the event names and starts the enabled plug-ins. Lamp and key changes become event
 * messages that go through SendEvent to command, which walks List until a plug-in gives a long
 * enough reply. SetEnable starts and stops plug-ins later on, and Save writes the flags in the
 * form ReadSettings takes. While the shared Enabled is 0, starting, delivery, switching and saving
 * do nothing.
 */
#include "core/TPlugins.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/Log.h"
#include "core/Paths.h"
#include "platform/Stream.h"
#include "platform/posix/Files.h"
#include "platform/posix/SharedObject.h"

Text ThisComputer = ComputerName();

namespace {

// Console lines of the bridge (the message echo, the settings path).
void Print(TextView text) {
  const std::string line = ToUtf8(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

// Stand-ins for exports a plug-in leaves out.
const char* NoInfo(int) { return nullptr; }
int NoCall(int) { return 0; }
const char* NoCommand(const char*, const char*) { return nullptr; }

// Looks up one export by name; the stub when the plug-in has none.
template <typename Fn>
Fn Export(const platform::SharedObject& dll, const char* name, Fn stub) {
  void* address = dll.Symbol(name);
  return address ? reinterpret_cast<Fn>(address) : stub;
}

// The "|"-separated fields of a text, empty ones included.
std::vector<Text> Fields(const Text& text) {
  // Starts with one empty field, so the result holds one more field than there are separators:
  // "a||b" gives "a", "" and "b", and an empty text gives one empty field.
  std::vector<Text> fields(1);
  for (const char16_t c : text) {
    if (c == u'|') {
      fields.emplace_back();
    } else {
      fields.back().push_back(c);
    }
  }
  return fields;
}

// The key events that report both press and release.
bool HasUpAndDown(const Text& key) {
  static const Text keys[] = {u"MOVEUP", u"MOVEDOWN", u"MOVELEFT",    u"MOVERIGHT",
                              u"PAGEUP", u"PAGEDOWN", u"FASTFORWARD", u"FASTBACKWARD"};
  for (const Text& k : keys)
    if (key == k) return true;
  return false;
}

}  // namespace

std::shared_ptr<TPlugins> TPlugins::Load(const Text& file, const Text& path) {
  Text error;
  auto dll = platform::SharedObject::Open(path, &error);
  if (!dll) {
    WriteLog(u"Plugin " + file + u" could not be loaded: " + error);
    return nullptr;
  }
  auto plugin = std::make_shared<TPlugins>();
  plugin->getInfo_ = Export<Juke_GetPluginInfo_Fn>(*dll, "Juke_GetPluginInfo", NoInfo);
  plugin->initialize_ = Export<Juke_Initialize_Fn>(*dll, "Juke_Initialize", NoCall);
  plugin->shutdown_ = Export<Juke_Shutdown_Fn>(*dll, "Juke_Shutdown", NoCall);
  plugin->configure_ = Export<Juke_Configure_Fn>(*dll, "Juke_Configure", NoCall);
  plugin->command_ = Export<Juke_Command_Fn>(*dll, "Juke_Command", NoCommand);
  // An object without a proper description is not a plug-in; it stays loaded all the same.
  const Text info = ConvertCString(plugin->getInfo_(JUKE_PLUGIN_CALL));
  const std::vector<Text> fields = Fields(info);
  // Exactly three separators are required: "Lamps|Maker|1.0|Lights" is accepted, while a further
  // "|" inside the description makes five fields and rejects the plug-in.
  if (info.empty() || fields.size() != 4) {
    WriteLog(u"Plugin " + file + u" is not a plugin: its description is not name|author|version|description");
    return nullptr;
  }
  plugin->File = file;
  plugin->Name = fields[0];
  plugin->Author = fields[1];
  plugin->Version = fields[2];
  plugin->Destription = fields[3];
  plugin->DLL = std::move(dll);
  return plugin;
}

void TPlugins::ReadSettings() {
  Print(ProgramDir() + u"/" + SettingsFile);
  // Two short lines per plug-in: anything near this size is not a file this program wrote.
  if (platform::SizeOf(SettingsFile) > MaxSettingsBytes) {
    WriteLog(SettingsFile + u" is larger than " + FromInt(MaxSettingsBytes) +
             u" bytes and was not read; every plugin stays disabled");
    return;
  }
  auto in = TStream::OpenRead(SettingsFile);
  if (!in) return;
  Print(u"check settings..");
  const int count = ParseInt(in->ReadLine());
  for (int i = 0; i < count && !in->Eof(); ++i) {
    Text file = in->ReadLine();
    // Read before any test, so that skipping an entry still leaves the stream at the next file
    // name.
    const Text flag = in->ReadLine();
    // Settings written for the Windows plug-ins name them ".dll".
    if (EndsWith(file, u".dll")) file = file.substr(0, file.size() - 4) + u".jps";
    // Flags are only ever switched on here: a plug-in not listed, or listed with another flag,
    // keeps the 0 it was created with.
    if (ParseInt(flag) != 1) continue;
    for (auto& plugin : List)
      if (plugin->File == file) plugin->enable = 1;
  }
}

int TPlugins::init() {
  WriteLog(u"Plugin.Init() Invoke");
  if (Enabled == 0) return 0;
  List.clear();
  const Text folder = platform::ResolveCase(ProgramDir() + u"/" + Folder);
  const platform::FolderListing listing = platform::ListFolder(folder);
  if (!listing.skipped.empty())
    WriteLog(u"Skipped " + FromInt(static_cast<int64_t>(listing.skipped.size())) + u" names in " + folder +
             u" that are not UTF-8 or hold a line break");
  for (const auto& entry : listing.entries) {
    if (entry.isFolder) continue;
    const size_t dot = entry.name.rfind(u'.');
    // The part after the last dot decides and its case counts: "a.b.jps" passes, "a.JPS" does not.
    if (dot == Text::npos || entry.name.substr(dot + 1) != u"jps") continue;
    if (auto plugin = Load(entry.name, folder + u"/" + entry.name)) List.push_back(std::move(plugin));
  }
  // The order matters: command passes over disabled plug-ins, so the flags must be set before
  // CreateKeys announces the events, and the announcement reaches a plug-in before its initialize_
  // call.
  ReadSettings();
  CreateKeys();
  for (const auto& plugin : List)
    if (plugin->enable) plugin->initialize_(JUKE_PLUGIN_CALL);
  WriteLog(u"Plugins Found: ");
  for (const auto& plugin : List)
    WriteLog(plugin->Name + u" :: " + plugin->Author + u" :: " + plugin->Version + u" :: " + plugin->Destription +
             u" :: enabled: " + FromInt(plugin->enable));
  WriteLog(u"");
  return static_cast<int>(List.size());
}

Text TPlugins::command(const Text& name, const Text& argument) {
  if (Enabled == 0) return {};
  if (argument == u"KEY_EVENT_ROTATE" || argument == u"KEY_EVENT_VOLUMESPIN") return {};
  // The poll runs for every plug-in on every pass of the main loop: no console work for it.
  if (name != u"JUKE_PLUGIN_EVENT_GET" && name != u"JUKE_SONG_PLAY_POSITION") Print(name + u" => " + argument);
  const std::string command8 = ToLatin1(name);
  const std::string argument8 = ToLatin1(argument);
  for (const auto& plugin : List) {
    if (!plugin->enable) continue;
    Text reply = ConvertCString(plugin->command_(command8.c_str(), argument8.c_str()));
    // A reply of up to two characters counts as none, so "OK" lets the message travel on, while
    // "YES" ends it and plug-ins further down the list do not see it.
    if (reply.size() >= 3) return reply;
  }
  return {};
}

Text TPlugins::EventMessage(const Text& event, const Text& value) { return event + u"|\"" + value + u"\""; }

void TPlugins::SendEvent(const Text& event, const Text& value) {
  command(u"JUKE_PLUGIN_EVENT_SEND", EventMessage(event, value));
}

void TPlugins::CreateKeys() {
  if (Enabled == 0) return;
  auto in = TStream::OpenRead(u"incbin::commands.txt");
  if (!in) {
    Print(u"PLUGIN_ERROR");
    return;
  }
  while (!in->Eof()) command(u"PLUGIN_EVENT_CREATE", Trim(in->ReadLine()));
}

void TPlugins::EventAction(int index, int state, int isLibrary) {
  if (Enabled == 0) return;
  const int on = state ? 1 : 0;
  // An index outside the arrays is still sent, just not remembered, so repeats of it are not
  // filtered out.
  const bool remembered = index >= 0 && index < static_cast<int>(ActionStates.size());
  if (isLibrary) {
    if (remembered) LibraryStates[index] = on;
    SendEvent(u"PLUGIN_EVENT_KEY_LIBRARY " + FromInt(index), on ? u"ENABLE" : u"DISABLE");
    return;
  }
  if (remembered) {
    // Stored states start at 0, so a first "off" for a button is not sent either.
    if (ActionStates[index] == on) return;
    ActionStates[index] = on;
  }
  // Action buttons count from 1 in the message, so index 0 is sent as ACTIONBUTTON1; library keys
  // keep their index, set off by a blank.
  SendEvent(u"PLUGIN_EVENT_KEY_ACTIONBUTTON" + FromInt(index + 1), on ? u"ENABLE" : u"DISABLE");
}

void TPlugins::EventKey(const Text& action, int down) {
  if (Enabled == 0) return;
  Text key = action;
  // At most one suffix comes off, and it has to go before the comparisons below: "MoveUp (2)"
  // becomes "MOVEUP" and is found by HasUpAndDown.
  for (const Text suffix : {u" (1)", u" (2)", u" (3)", u" (4)"}) {
    if (EndsWith(key, suffix)) {
      key.resize(key.size() - suffix.size());
      break;
    }
  }
  key = Upper(key);
  const Text event = u"PLUGIN_EVENT_KEY_" + key;
  if (key == u"FASTFORWARD") command(down ? u"JUKE_SONG_FASTFWD_START" : u"JUKE_SONG_FASTFWD_FINISH", {});
  if (key == u"FASTBACKWARD") command(down ? u"JUKE_SONG_FASTREV_START" : u"JUKE_SONG_FASTREV_FINISH", {});
  if (HasUpAndDown(key)) {
    SendEvent(event, down ? u"KEYDOWN" : u"KEYUP");
  } else if (down) {
    // Other keys report the press only, with an empty value; their release sends nothing.
    SendEvent(event, {});
  }
}

void TPlugins::Shutdown() {
  if (Enabled == 0) return;
  // The enable flags stay as they are, so a Save after this still records the operator's choice.
  for (const auto& plugin : List)
    if (plugin->enable) plugin->shutdown_(JUKE_PLUGIN_CALL);
}

int TPlugins::Save(const Text& path) {
  if (Enabled == 0) return 0;
  auto out = TStream::OpenWrite(path);
  if (!out) return 0;
  out->WriteLine(FromInt(static_cast<int64_t>(List.size())));
  for (const auto& plugin : List) {
    out->WriteLine(plugin->File);
    out->WriteLine(plugin->enable ? u"1" : u"0");
  }
  return out->Close() ? 1 : 0;
}

Text TPlugins::ConvertCString(const char* bytes) {
  if (!bytes) return {};
  return FromLatin1(std::string_view(bytes, std::strlen(bytes)));
}

int TPlugins::check(const Text& file) {
  if (Enabled == 0) return -1;
  for (const auto& plugin : List)
    if (plugin->File == file) return plugin->enable;
  return -1;
}

void TPlugins::SetEnable(const Text& name, int on) {
  if (Enabled == 0) return;
  WriteLog((on ? u"Trying to enable " : u"Trying to disable ") + name);
  for (const auto& plugin : List) {
    // A plug-in already in that state is not started or stopped a second time.
    if (plugin->Name != name || plugin->enable == (on ? 1 : 0)) continue;
    // Set ahead of the call, so code running inside initialize_ or shutdown_ already finds the new
    // state.
    plugin->enable = on ? 1 : 0;
    if (on) {
      plugin->initialize_(JUKE_PLUGIN_CALL);
    } else {
      plugin->shutdown_(JUKE_PLUGIN_CALL);
    }
  }
  WriteLog(on ? u"Successful" : u"Succesful");
}

void TPlugins::Configure(const Text& name) {
  if (Enabled == 0) return;
  CreateKeys();
  for (const auto& plugin : List) {
    if (plugin->Name != name) continue;
    CreateKeys();
    plugin->configure_(JUKE_PLUGIN_CALL);
  }
}

void TPlugins::Reset() {
  // Nothing here calls shutdown_; plug-ins that are running have to be stopped through Shutdown
  // before the list is dropped.
  List = {};
  Enabled = 1;
  ActionStates = {};
  LibraryStates = {};
  ThisComputer = ComputerName();
}
