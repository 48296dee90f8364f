# Test script: installs the build into a fresh prefix and checks the layout,
# then builds the Debian package and checks its declared dependencies.
# cmake -DBUILD_DIR=... -DWORK_DIR=... -P CheckPackage.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(expected
  bin/quorvel bin/quorvel-markup share/applications/quorvel.desktop
  share/icons/hicolor/16x16/apps/quorvel.png share/icons/hicolor/32x32/apps/quorvel.png
  share/icons/hicolor/48x48/apps/quorvel.png share/icons/hicolor/256x256/apps/quorvel.png
  share/man/man1/quorvel.1.gz share/man/man1/quorvel-markup.1.gz
  share/doc/quorvel/copyright share/doc/quorvel/changelog.gz)
foreach(path IN LISTS expected)
  if(NOT EXISTS ${WORK_DIR}/prefix/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
execute_process(COMMAND ${WORK_DIR}/prefix/bin/quorvel --version
  OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT version STREQUAL "Quorvel 1.1.6")
  message(FATAL_ERROR "installed quorvel --version: '${version}' (${result})")
endif()

execute_process(COMMAND gzip -dc ${WORK_DIR}/prefix/share/doc/quorvel/changelog.gz
  OUTPUT_VARIABLE changelog)
if(NOT changelog MATCHES "^quorvel \\(1\\.1\\.6\\) ")
  message(FATAL_ERROR "the changelog does not begin with this version: ${changelog}")
endif()

execute_process(COMMAND cpack -G DEB -B ${WORK_DIR}/deb --config ${BUILD_DIR}/CPackConfig.cmake
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${output}")
endif()
file(GLOB debs ${WORK_DIR}/deb/quorvel_*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one quorvel_*.deb, found: ${debs}")
endif()
execute_process(COMMAND dpkg-deb -f ${debs} Depends OUTPUT_VARIABLE depends)
foreach(package libqt6widgets6 libqt6gui6 libqt6core6 libsqlite3-0 qt6-qpa-plugins xdg-utils)
  if(NOT depends MATCHES "(^|[ ,])${package}([ ,(]|$)")
    message(FATAL_ERROR "the package does not depend on ${package}: ${depends}")
  endif()
endforeach()
execute_process(COMMAND dpkg-deb -c ${debs} OUTPUT_VARIABLE contents)
foreach(path ./usr/bin/quorvel ./usr/bin/quorvel-markup ./usr/share/applications/quorvel.desktop
             ./usr/share/icons/hicolor/64x64/apps/quorvel.png
             ./usr/share/man/man1/quorvel.1.gz ./usr/share/man/man1/quorvel-markup.1.gz
             ./usr/share/doc/quorvel/copyright ./usr/share/doc/quorvel/changelog.gz)
  string(FIND "${contents}" " ${path}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "not in the package: ${path}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "installed layout and package ${debs} checked")
