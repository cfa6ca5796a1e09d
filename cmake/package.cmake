# The Debian package that `make deb` builds with CPack: what `make install`
# puts in place, under /usr, with the shared libraries it needs (ncurses and
# the C++ run time) as its dependencies.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME discaria)
set(CPACK_PACKAGE_VENDOR "DISCARIA maintainers")
set(CPACK_PACKAGE_CONTACT "DISCARIA maintainers <maintainers@users.noreply.c-seed-7b960f4a.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "catalogue of a sound-recording collection for the terminal")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "DISCARIA keeps a catalogue of albums on cassette, compact disk, LP,
reel-to-reel, 45 and 78, with their songs, in an 80 x 25 colour text
program: add, edit, find, browse and delete albums with the function keys
and print reports in seven orders. Start it with the command discaria.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
