# FFmpeg decodes songs (and video) below platform/ffmpeg/. Only the platform
# library sees its headers, so it is linked privately.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswresample libswscale libavutil)
target_link_libraries(arcovex_platform PRIVATE PkgConfig::FFMPEG)
