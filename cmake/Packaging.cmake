# Debian packages made by scripts/package: `dialvps` (the client with its desktop entry, icons,
# metainfo and login-window screenshot) and `dialvps-demo-service`. Off in ordinary builds.
option(DIALVPS_PACKAGE "Install the desktop integration files and set up the Debian packages" OFF)
if(NOT DIALVPS_PACKAGE)
  return()
endif()

include(GNUInstallDirs)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(staged ${PROJECT_BINARY_DIR}/packaging)
# scripts/package saves the picture of the login window here before it runs CPack.
set(login_picture ${staged}/login.png)

# The Debian revision and the maintainer come from the changelog's top entry, as with dpkg.
file(READ ${packaging}/changelog.Debian changelog)
if(NOT changelog MATCHES "^dialvps \\(([^-)]+)-([^)]+)\\)")
  message(FATAL_ERROR "packaging/changelog.Debian: the top entry names no version")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog.Debian is at ${CMAKE_MATCH_1}, the project at ${PROJECT_VERSION}")
endif()
set(debian_revision ${CMAKE_MATCH_2})
# The manual pages name the project's version in their headings.
string(REPLACE "." "\\." version_pattern ${PROJECT_VERSION})
foreach(page dialvps.1 dialvps-demo-service.1)
  file(STRINGS ${packaging}/${page} heading LIMIT_COUNT 1)
  if(NOT heading MATCHES "\"dialvps ${version_pattern}\"")
    message(FATAL_ERROR "packaging/${page} names another version than the project's ${PROJECT_VERSION}")
  endif()
endforeach()
# Built for the Debian release it is built on, which the version names as Debian does for one source
# built for several releases.
cmake_host_system_information(RESULT distribution QUERY DISTRIB_ID)
cmake_host_system_information(RESULT debian QUERY DISTRIB_VERSION_ID)
if(distribution STREQUAL "debian" AND debian STREQUAL "12")
  set(remote_desktop_client freerdp2-x11)
  set(curl_package libcurl4)
  set(qt_abi qt6-base-abi)
elseif(distribution STREQUAL "debian" AND debian STREQUAL "13")
  set(remote_desktop_client freerdp3-x11)
  set(curl_package libcurl4t64)
  set(qt_abi qt6-base-private-abi)
else()
  message(FATAL_ERROR "Packages are made on Debian 12 or 13, not on ${distribution} ${debian}")
endif()
if(NOT changelog MATCHES "\n -- ([^\n]+>)  ")
  message(FATAL_ERROR "packaging/changelog.Debian: the top entry names no maintainer")
endif()
set(maintainer ${CMAKE_MATCH_1})
string(REGEX REPLACE "/+$" "" site ${DIALVPS_SITE_LINK})

# PNG icons rendered from the one hand-drawn SVG; changelog and manual pages gzipped as Debian wants.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)
set(generated)
foreach(size 16 22 24 32 48 64 128 256)
  set(png ${staged}/icons/${size}/dialvps.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${packaging}/dialvps.svg
    DEPENDS ${packaging}/dialvps.svg VERBATIM)
  file(MAKE_DIRECTORY ${staged}/icons/${size})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT client)
  list(APPEND generated ${png})
endforeach()
foreach(name changelog.Debian dialvps.1 dialvps-demo-service.1)
  add_custom_command(OUTPUT ${staged}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${packaging}/${name} ${staged}/${name}
    COMMAND ${GZIP} -9nf ${staged}/${name}
    DEPENDS ${packaging}/${name} VERBATIM)
  list(APPEND generated ${staged}/${name}.gz)
endforeach()
add_custom_target(dialvps_packaging_files ALL DEPENDS ${generated})
configure_file(${packaging}/dialvps.metainfo.xml.in ${staged}/dialvps.metainfo.xml @ONLY)

install(FILES ${packaging}/dialvps.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT client)
install(FILES ${packaging}/dialvps.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT client)
install(FILES ${staged}/dialvps.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT client)
install(FILES ${login_picture} DESTINATION ${CMAKE_INSTALL_DATADIR}/dialvps/screenshots COMPONENT client)
install(FILES ${staged}/dialvps.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT client)
install(FILES ${staged}/dialvps-demo-service.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT demo-service)
install(FILES ${packaging}/dialvps-demo-service.service DESTINATION lib/systemd/user COMPONENT demo-service)
install(FILES ${packaging}/copyright ${staged}/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/dialvps COMPONENT client)
install(FILES ${packaging}/copyright ${staged}/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/dialvps-demo-service COMPONENT demo-service)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dialvps)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL client demo-service)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${debian_revision}+deb${debian}u1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${maintainer})
set(CPACK_DEBIAN_PACKAGE_SOURCE dialvps)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${site})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_CLIENT_PACKAGE_NAME dialvps)
# libcurl is loaded at run time, so the scan of linked libraries does not find it; neither are Qt's
# own texts in Chinese (qtbase_zh_CN.qm). The Wayland activation request calls Qt's platform
# interface, which only the Qt it was built against promises to keep (its ABI package).
set(CPACK_DEBIAN_CLIENT_PACKAGE_DEPENDS
  "fonts-wqy-microhei, ${curl_package} (>= 7.87.0), qt6-translations-l10n, ${qt_abi} (= ${Qt6_VERSION})")
# 连接远程桌面 asks the desktop through xdg-utils, and connects in one click with FreeRDP's client
# (the password on its input) or Remmina (the rdp:// address).
set(CPACK_DEBIAN_CLIENT_PACKAGE_RECOMMENDS "ca-certificates, xdg-utils, ${remote_desktop_client} | remmina-plugin-rdp")
set(CPACK_DEBIAN_CLIENT_PACKAGE_SUGGESTS dialvps-demo-service)
set(CPACK_DEBIAN_CLIENT_DESCRIPTION "client for renting remote Windows servers on dial-up lines
dialvps is the desktop client of a service that lends remote Windows servers,
each on its own dial-up broadband line, for a limited time. A user registers
with a phone number and an SMS code, logs in, activates a server from the
catalogue and manages it: copies its remote-desktop address and credentials,
looks at a screenshot of its desktop, installs a Windows system on it and
switches it on, off or restarts it.")

set(CPACK_DEBIAN_DEMO-SERVICE_PACKAGE_NAME dialvps-demo-service)
set(CPACK_DEBIAN_DEMO-SERVICE_DESCRIPTION "local stand-in for the dialvps service
dialvps-demo-service answers the dialvps client on a loopback address: the
service protocol on TCP port 19730 and the service's web site over HTTPS on
port 19443, with a certificate authority of its own, one demo account and a
catalogue of made-up servers. It lets the client be tried without the real
service. A systemd user unit starts it in the background.")

include(CPack)
