set(KORVU_PLATFORM_SOURCES
  platform/clock.h
  platform/ordered_work.h
  platform/http_get.h platform/http_get.cpp
  platform/text_charset.h platform/text_charset.cpp
  platform/worker_task.h
  platform/thread_priority.h platform/thread_priority.cpp
  platform/memory_tuning.h platform/memory_tuning.cpp
  platform/preferences_store.h platform/preferences_store.cpp
  platform/secret_store.h platform/keychain_secret_store.cpp
  platform/stream_url_mask.h platform/stream_url_mask.cpp
  platform/console_log.h platform/console_log.cpp
  platform/signal_wait.h
  platform/window_control.h platform/window_control.cpp
  platform/network_image_cache.h platform/network_image_cache.cpp
)
# Types that QML sees, so they belong to the QML module's sources.
set(KORVU_PLATFORM_QML_SOURCES
  platform/mpv_player.h platform/mpv_player.cpp
  platform/video_surface.h platform/video_surface.cpp
  platform/corner_glow.h platform/corner_glow.cpp
  platform/icon_font.h platform/icon_font.cpp
)
