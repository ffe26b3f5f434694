# Installing under a prefix and the Debian package. One application id names
# the desktop entry, the icon, the AppStream metainfo and the window.
include(GNUInstallDirs)

set(KORVU_APP_ID com.korvuiptv.KorvuIPTV)
set(KORVU_DATA_DIR ${CMAKE_INSTALL_DATADIR}/korvu-iptv)

install(TARGETS korvu-iptv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/config/playlist_presets.json DESTINATION ${KORVU_DATA_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/${KORVU_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/${KORVU_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/data/${KORVU_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The installed executable finds the shipped presets in its data folder,
# wherever the prefix is.
file(RELATIVE_PATH korvu_data_from_bin /${CMAKE_INSTALL_BINDIR} /${KORVU_DATA_DIR})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/app/playlist_presets.cpp DIRECTORY ${CMAKE_SOURCE_DIR}/src APPEND PROPERTY
  COMPILE_DEFINITIONS KORVU_DATA_FROM_BIN="${korvu_data_from_bin}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvu-iptv)
set(CPACK_PACKAGE_VENDOR Korvu)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lettore IPTV per pannelli Xtream")
set(CPACK_PACKAGE_INSTALL_DIRECTORY korvu-iptv)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Korvu IPTV developers")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
# The shared libraries come from what the executable links (dpkg-shlibdeps).
# The QML modules and the icon font are loaded at run time, which no linker
# sees, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-layouts, qml6-module-qtquick-templates, qml6-module-qtquick-window, qml6-module-qtqml, qml6-module-qtqml-workerscript, fonts-material-design-icons-iconfont")
# Provider passwords are kept by a Secret Service.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring")
include(CPack)
