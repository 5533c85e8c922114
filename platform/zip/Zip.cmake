# minizip reads and writes ZIP archives below platform/zip/. Its include folder
# is not added to the platform library: it holds a "crypt.h" that would hide
# the C library's; Zip.cpp names its headers as <minizip/...> instead.
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
target_link_libraries(arcovex_platform PRIVATE ${MINIZIP_LINK_LIBRARIES} ZLIB::ZLIB)
