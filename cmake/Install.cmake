# The installed tree, in the layout a Linux system expects (under
# CMAKE_INSTALL_PREFIX, /usr/local by default):
#
#   bin/veltor, bin/veltor-utility            the programs; the code modules are linked into them
#   share/veltor/glsl/                         the renderer's shader sources
#   share/veltor/content/<package>/            the shipped content packages, the sample's font included
#   share/applications/veltor.desktop          the entry of the desktop's menu
#   share/icons/hicolor/<n>x<n>/apps/veltor.png  its icon (scripts/make-desktop-icon.py)
#   share/doc/veltor/                          the README and the font's copyright
#
# The programs find share/veltor from their own folder (../share/veltor, see
# AppShell::InstalledDataFolder), so the tree runs wherever it is put; the
# user's files stay in the XDG folders. The folder names are fixed here for
# that reason. `cpack -G DEB` in the build folder makes a Debian package of
# the same files.

# Installing builds nothing: `make install` builds the two programs first,
# and the test programs, which take most of a full build, are never
# installed.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(VELTOR_DATA_DESTINATION share/veltor)
install(TARGETS veltor veltor-utility RUNTIME DESTINATION bin)
install(DIRECTORY "${CMAKE_SOURCE_DIR}/glsl/" DESTINATION "${VELTOR_DATA_DESTINATION}/glsl")

# Each folder of content/ with a manifest is a shipped package. The sample's
# font is the system's (it is not kept in the repository), installed from
# there, so that a font copied in by hand never goes in instead.
file(GLOB shipped_manifests CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*/manifest.yaml")
foreach(manifest IN LISTS shipped_manifests)
  get_filename_component(package_folder "${manifest}" DIRECTORY)
  install(DIRECTORY "${package_folder}" DESTINATION "${VELTOR_DATA_DESTINATION}/content"
          REGEX "/fonts/DejaVuSans\\.ttf$" EXCLUDE)
endforeach()
set(VELTOR_SAMPLE_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
if(EXISTS "${VELTOR_SAMPLE_FONT}")
  install(FILES "${VELTOR_SAMPLE_FONT}" DESTINATION "${VELTOR_DATA_DESTINATION}/content/sample/fonts")
  if(EXISTS "/usr/share/doc/fonts-dejavu-core/copyright")
    install(FILES "/usr/share/doc/fonts-dejavu-core/copyright" DESTINATION share/doc/veltor
            RENAME DejaVuSans.copyright)
  endif()
else()
  message(WARNING "${VELTOR_SAMPLE_FONT} is missing (package fonts-dejavu-core): an install has no font")
endif()

install(FILES "${CMAKE_SOURCE_DIR}/packaging/veltor.desktop" DESTINATION share/applications)
foreach(size 32 48 64 128 256)
  install(FILES "${CMAKE_SOURCE_DIR}/packaging/icons/veltor-${size}.png"
          DESTINATION "share/icons/hicolor/${size}x${size}/apps" RENAME veltor.png)
endforeach()
install(FILES "${CMAKE_SOURCE_DIR}/README.md" DESTINATION share/doc/veltor)

# The Debian package: installed under /usr, its library dependencies found
# by dpkg-shlibdeps (dpkg-dev) where it is there; Mesa's drivers, which SDL
# opens at run time rather than links, are named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltor)
set(CPACK_PACKAGE_VENDOR "The Veltor developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time strategy game engine with its sample content")
set(CPACK_PACKAGE_DESCRIPTION
    "Veltor plays deterministic real-time strategy matches against computer players or over the network, with three content packages of its own.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Veltor developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri, libegl1, libgles2")
find_program(VELTOR_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(VELTOR_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  message(STATUS "dpkg-shlibdeps is missing (package dpkg-dev): a Debian package names only Mesa's drivers")
endif()
include(CPack)
