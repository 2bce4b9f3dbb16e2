# Installation: the program, its menu entry and icon, and the manual; CPack builds a .deb.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/corvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/corvane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/manual/ DESTINATION ${CMAKE_INSTALL_DATADIR}/corvane/manual)

# What Debian asks of every package: the copyright, the changelog and a manual page, the last
# two compressed as gzip -9n gives them (no name or time stamp inside).
set(CORVANE_DOCS ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${CORVANE_DOCS})
foreach(doc changelog corvane.1)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${doc})
  execute_process(COMMAND gzip -9n -c ${CMAKE_CURRENT_LIST_DIR}/${doc} OUTPUT_FILE ${CORVANE_DOCS}/${doc}.gz
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${CORVANE_DOCS}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvane)
install(FILES ${CORVANE_DOCS}/corvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME "corvane")
set(CPACK_PACKAGE_VENDOR "Quennet")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Show office program for western horse shows")
set(CPACK_PACKAGE_DESCRIPTION "Corvane keeps the office of a western horse show: members, horses
and ratings, shows and events, entries and fees, draws, runs, placings,
payouts, points and standings. Several workstations can share one show
database.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Corvane <support@corvane.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Loaded at run time, so the library scan cannot find them: the database drivers (the server's for
# Engine=PostgreSQL), the mail launcher and the fonts the printed reports ask for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql, xdg-utils, fonts-liberation")
include(CPack)

# An install into a scratch prefix must give the program, its menu entry and the manual, and the
# package must build and pass lintian without errors.
if(CORVANE_TESTS)
  add_test(NAME packaging.InstallAndPackage
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/CheckInstall.cmake)
  add_test(NAME packaging.PackagerBuild
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                   -DGENERATOR=${CMAKE_GENERATOR} -DCXX=${CMAKE_CXX_COMPILER} -P ${CMAKE_CURRENT_LIST_DIR}/CheckPackagerBuild.cmake)
endif()
