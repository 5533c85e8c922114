/* A stand-in plug-in for the tests: it records every call it gets and gives scripted replies.
 *
 * Copies of it may be loaded side by side under different names; each copy finds its own file and reads
 * "<its file>.script" before every call, one directive a line:
 *   info=TEXT           the description Juke_GetPluginInfo gives (default: a valid four-field one)
 *   once COMMAND=TEXT   the reply to the next message COMMAND ("*" for any), used up once, in file order
 *   always COMMAND=TEXT the reply to every message COMMAND ("*" for any) once no "once" line fits
 *   record=PATH         where the calls are recorded
 * Without "record=" the calls go to the file named by ARCOVEX_STANDIN_RECORD, else to "StandIn.calls"
 * beside the plug-in, so that copies in one folder record into one file in call order. One line a call:
 * the plug-in's file name, the export, then its arguments, separated by tabs (tab, CR, LF and "\" are
 * written as \t, \r, \n and \\).
 *
 * Built with STANDIN_INFO_ONLY it exports Juke_GetPluginInfo alone, to show how missing exports behave.
 */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "core/PluginApi.h"

enum { PATH_MAX_LEN = 4096, SCRIPT_MAX = 65536, MAX_LINES = 1024, REPLY_MAX = 4096 };

static char own_path[PATH_MAX_LEN];
static char reply[REPLY_MAX];

/* The file this copy was loaded from: the mapping that holds this function's code. */
static const char* OwnPath(void) {
  if (own_path[0]) return own_path;
  const uintptr_t here = (uintptr_t)&OwnPath;
  FILE* maps = fopen("/proc/self/maps", "r");
  if (!maps) return own_path;
  char line[PATH_MAX_LEN + 256];
  while (fgets(line, sizeof line, maps)) {
    unsigned long start = 0, end = 0;
    int path_at = 0;
    if (sscanf(line, "%lx-%lx %*s %*s %*s %*s %n", &start, &end, &path_at) < 2 || path_at == 0) continue;
    if (here < start || here >= end) continue;
    char* path = line + path_at;
    path[strcspn(path, "\n")] = '\0';
    strncpy(own_path, path, sizeof own_path - 1);
    break;
  }
  fclose(maps);
  return own_path;
}

static const char* OwnName(void) {
  const char* path = OwnPath();
  const char* slash = strrchr(path, '/');
  return slash ? slash + 1 : path;
}

/* The script's text, or an empty text when there is none. */
static const char* Script(void) {
  static char text[SCRIPT_MAX];
  char name[PATH_MAX_LEN + 16];
  snprintf(name, sizeof name, "%s.script", OwnPath());
  text[0] = '\0';
  FILE* file = fopen(name, "rb");
  if (!file) return text;
  const size_t n = fread(text, 1, sizeof text - 1, file);
  text[n] = '\0';
  fclose(file);
  return text;
}

/* Line `index` (from 0) of the script copied into `out` without its line end; 0 past the last line. */
static int ScriptLine(const char* script, int index, char* out, size_t size) {
  const char* p = script;
  for (int i = 0; i < index; ++i) {
    p = strchr(p, '\n');
    if (!p) return 0;
    ++p;
  }
  if (!*p) return 0;
  size_t n = strcspn(p, "\r\n");
  if (n >= size) n = size - 1;
  memcpy(out, p, n);
  out[n] = '\0';
  return 1;
}

/* The value after `key` when the line starts with it, else NULL. */
static const char* After(const char* line, const char* key) {
  const size_t n = strlen(key);
  return strncmp(line, key, n) == 0 ? line + n : NULL;
}

static const char* RecordPath(const char* script) {
  static char path[PATH_MAX_LEN + 16];
  char line[PATH_MAX_LEN];
  for (int i = 0; ScriptLine(script, i, line, sizeof line); ++i) {
    const char* value = After(line, "record=");
    if (value) {
      snprintf(path, sizeof path, "%s", value);
      return path;
    }
  }
  const char* env = getenv("ARCOVEX_STANDIN_RECORD");
  if (env && *env) return env;
  const char* own = OwnPath();
  const char* slash = strrchr(own, '/');
  const int folder = slash ? (int)(slash - own) : 1;
  snprintf(path, sizeof path, "%.*s/StandIn.calls", folder, slash ? own : ".");
  return path;
}

static void WriteEscaped(FILE* file, const char* text) {
  for (const char* p = text ? text : ""; *p; ++p) {
    switch (*p) {
      case '\t': fputs("\\t", file); break;
      case '\r': fputs("\\r", file); break;
      case '\n': fputs("\\n", file); break;
      case '\\': fputs("\\\\", file); break;
      default: fputc(*p, file);
    }
  }
}

/* Appends one call; `second` NULL for the one-argument exports. */
static void Record(const char* script, const char* export_name, const char* first, const char* second) {
  FILE* file = fopen(RecordPath(script), "ab");
  if (!file) return;
  fprintf(file, "%s\t%s\t", OwnName(), export_name);
  WriteEscaped(file, first);
  if (second) {
    fputc('\t', file);
    WriteEscaped(file, second);
  }
  fputc('\n', file);
  fclose(file);
}

static const char* Reply(const char* text) {
  snprintf(reply, sizeof reply, "%s", text);
  return reply;
}

JUKE_PLUGIN_EXPORT const char* Juke_GetPluginInfo(int always1) {
  const char* script = Script();
  char number[16];
  snprintf(number, sizeof number, "%d", always1);
  Record(script, "Juke_GetPluginInfo", number, NULL);
  char line[REPLY_MAX];
  for (int i = 0; ScriptLine(script, i, line, sizeof line); ++i) {
    const char* value = After(line, "info=");
    if (value) return Reply(value);
  }
  return Reply("Stand-in|Arcovex tests|1.0|Records every call");
}

#ifndef STANDIN_INFO_ONLY

/* Script lines already used up by a "once" reply, by line number. */
static unsigned char used[MAX_LINES];

/* "COMMAND=TEXT" after `key` matching the command: TEXT, else NULL. */
static const char* Match(const char* line, const char* key, const char* command) {
  const char* rule = After(line, key);
  if (!rule) return NULL;
  const char* equals = strchr(rule, '=');
  if (!equals) return NULL;
  const size_t n = (size_t)(equals - rule);
  const int any = n == 1 && rule[0] == '*';
  if (!any && (strlen(command) != n || strncmp(rule, command, n) != 0)) return NULL;
  return equals + 1;
}

static int Call(const char* export_name, int always1) {
  char number[16];
  snprintf(number, sizeof number, "%d", always1);
  Record(Script(), export_name, number, NULL);
  return 0;
}

JUKE_PLUGIN_EXPORT int Juke_Initialize(int always1) { return Call("Juke_Initialize", always1); }

JUKE_PLUGIN_EXPORT int Juke_Shutdown(int always1) { return Call("Juke_Shutdown", always1); }

JUKE_PLUGIN_EXPORT int Juke_Configure(int always1) { return Call("Juke_Configure", always1); }

JUKE_PLUGIN_EXPORT const char* Juke_Command(const char* command, const char* argument) {
  const char* script = Script();
  Record(script, "Juke_Command", command, argument);
  if (!command) return NULL;
  char line[REPLY_MAX];
  for (int i = 0; i < MAX_LINES && ScriptLine(script, i, line, sizeof line); ++i) {
    if (used[i]) continue;
    const char* text = Match(line, "once ", command);
    if (text) {
      used[i] = 1;
      return Reply(text);
    }
  }
  for (int i = 0; ScriptLine(script, i, line, sizeof line); ++i) {
    const char* text = Match(line, "always ", command);
    if (text) return Reply(text);
  }
  return NULL;
}

#endif
