# expat reads the emulator's XML game list as a stream, below platform/expat/.
find_package(EXPAT REQUIRED)
target_link_libraries(arcovex_platform PRIVATE EXPAT::EXPAT)
