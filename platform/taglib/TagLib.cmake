# TagLib reads the song tags below platform/taglib/.
pkg_check_modules(TAGLIB REQUIRED IMPORTED_TARGET taglib)
target_link_libraries(arcovex_platform PRIVATE PkgConfig::TAGLIB)
