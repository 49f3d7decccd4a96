# The flags a Debian package's build compiles and links with (hardening: fortified functions,
# stack protector, format checks, read-only relocations bound at start), as dpkg-buildflags gives
# them; the `trainer` preset, which the package is built from, turns this on.
option(QUORVANE_DEBIAN_BUILD_FLAGS "Compile and link with the flags dpkg-buildflags gives, as a Debian package's build does" OFF)
if(NOT QUORVANE_DEBIAN_BUILD_FLAGS)
  return()
endif()

find_program(QUORVANE_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT QUORVANE_DPKG_BUILDFLAGS)
  message(WARNING "No dpkg-buildflags here (Debian's dpkg-dev): built with CMake's flags alone")
  return()
endif()
# Every hardening feature, as many packages ask for, unless the packager's environment says which.
if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
  set(maintainer_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
else()
  set(maintainer_options "hardening=+all")
endif()
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  # From the top of the source tree, so that the file-prefix map makes the paths in the binary
  # relative to it, as in a package's build.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${maintainer_options}"
                          ${QUORVANE_DPKG_BUILDFLAGS} --get ${kind}
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(debian_${kind} UNIX_COMMAND "${flags}")
endforeach()
message(STATUS "Debian build flags: ${debian_CPPFLAGS} ${debian_CXXFLAGS} | ${debian_LDFLAGS}")
add_compile_options(${debian_CPPFLAGS} ${debian_CXXFLAGS})
add_link_options(${debian_LDFLAGS})
