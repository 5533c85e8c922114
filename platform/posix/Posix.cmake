# The loader of plug-ins (dlopen) lives in libdl on C libraries before glibc 2.34.
target_link_libraries(arcovex_platform PRIVATE ${CMAKE_DL_LIBS})
