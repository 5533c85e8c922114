# SDL2 for the window-system services below platform/sdl/. libutil holds
# openpty (the test pseudo-terminal) on C libraries before glibc 2.34.
find_package(SDL2 CONFIG REQUIRED)
target_link_libraries(arcovex_platform PUBLIC SDL2::SDL2 PRIVATE util)
