# FreeType rasterises the glyphs of the image fonts below platform/freetype/.
find_package(Freetype REQUIRED)
target_link_libraries(arcovex_platform PRIVATE Freetype::Freetype)
