# The Debian package, built by CPack from what the install rules lay out: `cpack --preset trainer`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${QUORVANE_VERSION})
set(CPACK_PACKAGE_CONTACT "The Quorvane developers <developers@quorvane.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# No semicolons: CMake would split the text there.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "A simulated aircraft flies over a flat practice world with three radio stations. The\n"
       "student turns it at rate one, sets its speed and the wind, and practises intercepting and\n"
       "tracking bearings and radials on a heading indicator, a VOR with OBS, TO/FROM flag and DME,\n"
       "an ADF and a wind indicator, beside a wireframe 3-D view.\n"
       "Licence: GPL-3.0-or-later.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The libraries from the binary itself, the fonts the trainer draws with, and SDL, which it loads
# only when the joystick is used.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0")

include(CPack)
