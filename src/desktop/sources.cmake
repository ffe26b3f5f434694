set(KORVU_DESKTOP_SOURCES
  desktop/command_line.h desktop/command_line.cpp
  desktop/single_instance.h desktop/single_instance.cpp
  desktop/mpris_service.h desktop/mpris_service.cpp
  desktop/screensaver_inhibitor.h desktop/screensaver_inhibitor.cpp
  desktop/korvu_application.h desktop/korvu_application.cpp
)
