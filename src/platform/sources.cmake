set(KORVU_PLATFORM_SOURCES
  platform/clock.h
  platform/http_get.h platform/http_get.cpp
  platform/text_charset.h platform/text_charset.cpp
  platform/worker_task.h
  platform/preferences_store.h platform/preferences_store.cpp
  platform/secret_store.h platform/keychain_secret_store.cpp
)
