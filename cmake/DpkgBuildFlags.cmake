# Debian's hardening flags as dpkg-buildflags gives them (stack protector,
# fortified functions, format checks, read-only relocations bound at start),
# so that the program a package carries is built as Debian builds its own.
# The build type still chooses optimisation and debug information. A build
# that already gets these flags from its environment, as debian/rules gives
# them, turns this off.
option(HIREI_DPKG_BUILDFLAGS "Add the hardening flags of dpkg-buildflags" ON)
find_program(HIREI_DPKG_BUILDFLAGS_PROGRAM dpkg-buildflags)
mark_as_advanced(HIREI_DPKG_BUILDFLAGS_PROGRAM)

if(HIREI_DPKG_BUILDFLAGS AND HIREI_DPKG_BUILDFLAGS_PROGRAM)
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
endif()
