/* The RevaZoziZez plug-in interface of Arcovex, for plug-in authors.
 *
 * A plug-in is an ELF shared object named "<something>.jps" in the folder "RevaZoziZez" of the program
 * folder. It exports the five C functions below; any of them may be left out, and the host then acts as if
 * it returned 0 (an empty reply).
 *
 * Texts are 8-bit and NUL-terminated, one byte per character. The host sends the low byte of each of its
 * characters; song descriptions are already UTF-8, one byte per character. A text a plug-in returns stays
 * the plug-in's: the host copies it before it makes its next call, so a static buffer is enough.
 *
 * Every call comes from the host's program thread, one at a time. A plug-in must not call back into the
 * host. The host never unloads a plug-in once loaded.
 */
#ifndef ARCOVEX_PLUGIN_API_H
#define ARCOVEX_PLUGIN_API_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define JUKE_PLUGIN_EXPORT __attribute__((visibility("default")))
#else
#define JUKE_PLUGIN_EXPORT
#endif

/* The argument the host passes to the four one-argument exports. */
#define JUKE_PLUGIN_CALL 1

/* The plug-in's description: name, author, version and description joined by "|" (exactly four fields;
 * anything else and the host skips the plug-in). */
typedef const char* (*Juke_GetPluginInfo_Fn)(int always1);
/* The operator enabled the plug-in (at start-up or in the plug-in manager). The result is ignored. */
typedef int (*Juke_Initialize_Fn)(int always1);
/* The plug-in is disabled or the host is closing. The result is ignored. */
typedef int (*Juke_Shutdown_Fn)(int always1);
/* The plug-in's own settings dialog; the host waits inside this call. The result is ignored. */
typedef int (*Juke_Configure_Fn)(int always1);
/* One message: a command name and its argument. A reply of three characters or more ends the delivery of
 * this message (plug-ins later in the list do not get it); NULL or a shorter text lets it go on. The reply
 * to "JUKE_PLUGIN_EVENT_GET" is the plug-in's next event, such as "PLUGIN_EVENT_KEY_OK|". */
typedef const char* (*Juke_Command_Fn)(const char* command, const char* argument);

JUKE_PLUGIN_EXPORT const char* Juke_GetPluginInfo(int always1);
JUKE_PLUGIN_EXPORT int Juke_Initialize(int always1);
JUKE_PLUGIN_EXPORT int Juke_Shutdown(int always1);
JUKE_PLUGIN_EXPORT int Juke_Configure(int always1);
JUKE_PLUGIN_EXPORT const char* Juke_Command(const char* command, const char* argument);

#ifdef __cplusplus
}
#endif

#endif /* ARCOVEX_PLUGIN_API_H */
