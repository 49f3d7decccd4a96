# The Debian package, built by CPack from what the install rules lay out: `cpack --preset trainer`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${QUORVANE_VERSION})
set(CPACK_PACKAGE_CONTACT "${QUORVANE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# No semicolons: CMake would split the text there. Lines under 80 columns, as Debian wants them; an
# empty line starts a paragraph.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "A simulated aircraft flies over a flat practice world with three radio\n"
       "stations. The student turns it at rate one, sets its speed and the wind, and\n"
       "practises intercepting and tracking bearings and radials on a heading\n"
       "indicator, a VOR with OBS, TO/FROM flag and DME, an ADF and a wind\n"
       "indicator, or an HSI and an RMI in the VOR's and the ADF's places, beside a\n"
       "wireframe 3-D view and a north-up map.\n"
       "\n"
       "Graded exercises end in a debrief: a radial outbound, a course inbound, an\n"
       "ADF bearing in a crosswind, a DME arc, a hold with its entry, and 'Where am\n"
       "I?' drills that ask for the aircraft's position from the instruments alone.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_QUORVANE_STRIP ${CMAKE_STRIP})
set(CPACK_QUORVANE_BINARY ${CMAKE_INSTALL_BINDIR}/quorvane)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/stripLikeDebian.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The libraries from the binary itself, the fonts the trainer draws with, libpq, which it loads
# when a school's server is first named, and SDL, which it loads only when the joystick is used.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, libpq5")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0")

include(CPack)
