# Debian's hardening flags as dpkg-buildflags gives them (stack protector,
# fortified functions, format checks, read-only relocations bound at start),
# so that the program a package carries is built as Debian builds its own.
# The build type still chooses optimisation and debug information. Only the
# package's build (the preset "package") asks for them; debian/rules gives
# them through the environment instead.
if(HIREI_SANITIZE OR HIREI_WEB)
    message(FATAL_ERROR "HIREI_DPKG_BUILDFLAGS is for the desktop program's package, not a sanitizer or web build")
endif()
find_program(HIREI_DPKG_BUILDFLAGS_PROGRAM dpkg-buildflags REQUIRED)
mark_as_advanced(HIREI_DPKG_BUILDFLAGS_PROGRAM)

foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all "DEB_CXXFLAGS_MAINT_STRIP=-O2 -g"
            ${HIREI_DPKG_BUILDFLAGS_PROGRAM} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(dpkg_${kind} UNIX_COMMAND "${flags}")
endforeach()
add_compile_options(${dpkg_CXXFLAGS})
# Fortified functions need an optimised build; glibc warns in any other.
string(REPLACE ";" "$<SEMICOLON>" dpkg_CPPFLAGS "${dpkg_CPPFLAGS}")
add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${dpkg_CPPFLAGS}>")
add_link_options(${dpkg_LDFLAGS})
