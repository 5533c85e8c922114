// Events from and to the plug-ins: replies to the event poll become presses, releases and commands; bound
// presses are reported back.

#include <algorithm>
#include <cstdio>
#include <string>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "core/TFunc.h"
#include "core/TPlugins.h"
#include "frontend/outputs/LCD.h"
#include "frontend/main/TMain.h"

void TMain::SendPluginEvent(const Text& name, const Text& value, bool quoted) {
  TPlugins::command(u"JUKE_PLUGIN_EVENT_SEND", name + u"|" + (quoted ? u"\"" + value + u"\"" : value));
}

void TMain::HandlePluginEvent(const Text& reply) {
  Text name = Upper(Trim(TFunc::StringField(reply, 1, u'|')));
  Text value = Trim(Replace(TFunc::StringField(reply, 2, u'|'), u"\"", u""));
  if (value.empty()) value = u"KEYCLICK";
  value = Upper(value);

  const bool down = value.find(u"KEYCLICK") != Text::npos || value.find(u"KEYDOWN") != Text::npos;
  const bool up = !down && value.find(u"KEYUP") != Text::npos;
  if (!down && !up) {
    PluginGetEvent(name, value);
    return;
  }
  if (down) LCD::BlinkCount = 0;
  if (name == u"PLUGIN_EVENT_FEA_LOOP_MODE") name = u"PLUGIN_EVENT_KEY_LOOP";
  if (down && name == u"PLUGIN_EVENT_KEY_PAUSE") {
    Command(u"Pause", u"", 0);
    return;
  }
  if (down && name == u"PLUGIN_EVENT_KEY_RESUME") {
    Command(u"Resume", u"", 0);
    return;
  }
  // A name without a binding goes on as it is: the input layer then presses nothing.
  Text type;
  int code = 0;
  int port = 0;
  TControllers::Get(name, type, code, port);
  if (down) {
    const std::string line = ToUtf8(type + u" " + FromInt(code) + u" " + FromInt(port)) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    TControllers::Add(type, code, port);
  } else {
    TControllers::Remove(type, code, port);
  }
}

int TMain::PluginGetEvent(const Text& name, const Text& value) {
  if (name == u"PLUGIN_EVENT_FEA_VOLUME_SET") {
    if (Muted > 0) Command(u"VolumeMute", u"", 1);
    // One above the wanted level, so that the volume step applies and reports it.
    TConfig::Volume = std::clamp(ParseInt(value), 0, 100) + 1;
    Command(u"VolumeDown", u"", 1);
  } else if (name == u"PLUGIN_EVENT_FEA_QUICK_ADD") {
    Command(u"QuickPlay", value, 1);
  } else if (name == u"PLUGIN_EVENT_FEA_VOLUME_MUTE") {
    Command(u"VolumeMute", u"", 1);
  }
  return 0;
}

int TMain::PluginSendEvent(const std::shared_ptr<TControllers>& binding, int down) {
  if (binding && !binding->pAction.empty()) TPlugins::EventKey(binding->pAction, down);
  return 0;
}
