// Linked into the program in sanitizer builds only (see the top-level CMakeLists.txt).
//
// LeakSanitizer looks for leaks at exit, after the window system's libraries have unloaded the modules they
// opened (the Mesa OpenGL driver and its GLX loader, D-Bus). What those modules keep until exit then
// belongs to no module ("<unknown module>"), no suppression by module name can match it, and every quit of
// the sanitizer build ended with exit code 1 over 368 bytes that are not ours. With unloading switched off
// every allocation keeps the name of its module, tests/lsan.supp suppresses the system libraries by name,
// and a leak in our own code is still reported.

extern "C" int dlclose(void* /*handle*/) { return 0; }
