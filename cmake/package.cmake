# The Debian package: "cpack -G DEB" in the build directory packs what "cmake --install" lays
# out, under /usr. Dependencies are computed from the libraries the program and its window
# module load (dpkg-shlibdeps); Boost.Regex, PCRE2 and uchardet are linked in, so they are not
# among them.

set(TINTORA_MAINTAINER "The Tintora developers <maintainers@tintora.example>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tintora)
set(CPACK_PACKAGE_VENDOR "The Tintora developers")
set(CPACK_PACKAGE_CONTACT ${TINTORA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn source code into syntax-coloured HTML")
# The long description, in lines as the control file shows them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Tintora writes one block of HTML in which the reserved words, numbers,"
  "comments, strings and switched-off #if 0 blocks of a program's source carry"
  "colour, bold and italic. Languages are small words files of regular"
  "expressions that can be read, written and checked; dozens are shipped, with"
  "light and dark themes. It runs as a batch command that converts whole trees"
  "on all processors, and as a desktop window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tintora.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window needs a Qt platform plugin and draws its Japanese captions in IPAPGothic; the
# batch command needs neither, and dpkg-shlibdeps cannot see either.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
