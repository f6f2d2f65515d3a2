# What `cmake --install` (./orvane install) places under the prefix: the program in bin, its shared libraries and every
# module (with the streaming library's resources beside them) in lib/orvane, its resources in
# share/orvane/resources, and what the desktop reads: the menu entry, the icon at the icon theme's sizes, the
# AppStream file and the file types.
# Last in the install script, an install for the user alone makes the program the user's default for its file types
# (cmake/OrvInstallDefaults.cmake), the desktop's file-type and menu caches are brought up to date and the list of
# what was placed is kept in lib/orvane/install_manifest.txt, which ./orvane uninstall reads.

set(ORV_PRIVATE_LIBDIR lib/orvane)
set(ORV_APP_ID org.orvane.viewfinder)

# The installed program and libraries find their libraries beside themselves.
set_target_properties(orvane PROPERTIES INSTALL_RPATH "$ORIGIN/../${ORV_PRIVATE_LIBDIR}")
install(TARGETS orvane RUNTIME DESTINATION bin)
get_property(ORV_INSTALLED_LIBRARIES GLOBAL PROPERTY ORV_LIBRARIES)
foreach(library IN LISTS ORV_INSTALLED_LIBRARIES)
  get_target_property(type ${library} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    set_target_properties(${library} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${library} LIBRARY DESTINATION ${ORV_PRIVATE_LIBDIR})
  endif()
endforeach()
# Every module (orv_module), which its library loads from beside itself: they sit beside the libraries here too.
get_property(ORV_INSTALLED_MODULES GLOBAL PROPERTY ORV_MODULES)
foreach(module IN LISTS ORV_INSTALLED_MODULES)
  set_target_properties(${module} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${module} LIBRARY DESTINATION ${ORV_PRIVATE_LIBDIR})
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/streaming/Resources/GreenScreen.png
  DESTINATION ${ORV_PRIVATE_LIBDIR}/Nearcast.resources)

install(DIRECTORY ${PROJECT_BINARY_DIR}/resources/ DESTINATION share/orvane/resources)
install(DIRECTORY ${PROJECT_BINARY_DIR}/resources/icons/ DESTINATION share/icons)
install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/${ORV_APP_ID}.xml DESTINATION share/mime/packages)
configure_file(${PROJECT_SOURCE_DIR}/data/desktop/${ORV_APP_ID}.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/desktop/${ORV_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/desktop/${ORV_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# The menu entry names the program by its full path under the prefix the install is made to (`--prefix` may
# differ from the configured one), so it starts whether or not that bin folder is on the PATH. It is made straight
# where it goes, not in the build tree, so installs into two prefixes at once share no file they write.
install(CODE "
  set(ORV_EXEC \"\${CMAKE_INSTALL_PREFIX}/bin/orvane\")
  set(ORV_ENTRY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/${ORV_APP_ID}.desktop\")
  message(STATUS \"Installing: \${ORV_ENTRY}\")
  configure_file(\"${PROJECT_SOURCE_DIR}/data/desktop/${ORV_APP_ID}.desktop.in\" \"\${ORV_ENTRY}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${ORV_ENTRY}\")
")

install(CODE "
  set(ORV_APP_ID ${ORV_APP_ID})
  set(ORV_MIME_TYPES application/x-orvane-setup application/x-cube-lut)
")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/OrvInstallDefaults.cmake)

install(CODE "
  # A staged install (DESTDIR, for packages) leaves the caches to the package's own triggers.
  if(NOT \"\$ENV{DESTDIR}\")
    find_program(ORV_UPDATE_MIME update-mime-database)
    find_program(ORV_UPDATE_DESKTOP update-desktop-database)
    if(ORV_UPDATE_MIME)
      execute_process(COMMAND \${ORV_UPDATE_MIME} \"\${CMAKE_INSTALL_PREFIX}/share/mime\")
    endif()
    if(ORV_UPDATE_DESKTOP)
      execute_process(COMMAND \${ORV_UPDATE_DESKTOP} -q \"\${CMAKE_INSTALL_PREFIX}/share/applications\")
    endif()
  endif()
  set(ORV_MANIFEST \"\${CMAKE_INSTALL_PREFIX}/${ORV_PRIVATE_LIBDIR}/install_manifest.txt\")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${ORV_MANIFEST}\")
  string(REPLACE \";\" \"\\n\" ORV_PLACED \"\${CMAKE_INSTALL_MANIFEST_FILES}\")
  file(WRITE \"\$ENV{DESTDIR}\${ORV_MANIFEST}\" \"\${ORV_PLACED}\\n\")
")
