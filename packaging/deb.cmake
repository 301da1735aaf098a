# The Debian package, made by CPack from the installed tree:
#   cmake --workflow --preset package   (the build-package/ folder, then CPack)
# A distributor names the maintainer; the project has no address of its own.

set(HIREI_MAINTAINER "The hirei developers" CACHE STRING
    "The Debian package's maintainer, as: Name <address>")

# Without an address given, the changelog's trailer, whose form needs one,
# holds an empty one, and lintian is told why in the overrides.
set(overrides ${CMAKE_CURRENT_SOURCE_DIR}/hirei.lintian-overrides)
if(HIREI_MAINTAINER MATCHES "<[^>]+@[^>]+>")
    set(HIREI_CHANGELOG_MAINTAINER "${HIREI_MAINTAINER}")
else()
    set(HIREI_CHANGELOG_MAINTAINER "${HIREI_MAINTAINER} <>")
    list(APPEND overrides ${CMAKE_CURRENT_SOURCE_DIR}/hirei.lintian-overrides-no-address)
endif()
set(overrides_text "")
foreach(part IN LISTS overrides)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${part})
    file(READ ${part} text)
    string(APPEND overrides_text "${text}")
endforeach()
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/hirei.lintian-overrides CONTENT "${overrides_text}")

# What only the package carries, in a component of its own so that
# `cmake --install` leaves it out.
configure_file(changelog.Debian.in changelog.Debian @ONLY)
hirei_gzip(${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT deb EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/hirei.lintian-overrides RENAME hirei
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT deb EXCLUDE_FROM_ALL)
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/"
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};deb;/")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hirei)
set(CPACK_PACKAGE_VENDOR "The hirei developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching program on direct proportion (比例の利用)")
set(CPACK_PACKAGE_DESCRIPTION
    "A single-window program for junior-high-school mathematics, with a Japanese
user interface. A bicycle at 12 km/h and a walker at 4 km/h leave the same
start line; the window animates both on a road and plots each one's distance
against time in a graph, with guides for position, difference and time.")

# Stripped as dh_strip strips: no symbols, no compiler notes.
set(CPACK_HIREI_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/strip_package.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HIREI_MAINTAINER}")
if(HIREI_HOMEPAGE)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${HIREI_HOMEPAGE}")
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# The libraries come from the linked binary. The Japanese Gothic face is
# found by name at run time, so no library scan can see it; the program asks
# for Ume P Gothic first. The X11 platform plugin and the JPEG reader ship in
# libqt6gui6 itself. The full screen uses Qt's private scaling, whose ABI
# holds within one Qt release only (qt6-base-abi; dpkg-shlibdeps finds it).
set(hirei_runtime_packages "fonts-horai-umefont | fonts-ipafont-gothic")
find_program(HIREI_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(HIREI_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${hirei_runtime_packages}")
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libqt6widgets6 (>= ${Qt6_VERSION}), libqt6gui6 (>= ${Qt6_VERSION}), libqt6core6 (>= ${Qt6_VERSION}), qt6-base-abi (= ${Qt6_VERSION}), libfontconfig1, ${hirei_runtime_packages}")
endif()

include(CPack)
