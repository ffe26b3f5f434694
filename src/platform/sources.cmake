set(KORVU_PLATFORM_SOURCES
  platform/clock.h
  platform/preferences_store.h platform/preferences_store.cpp
  platform/secret_store.h platform/keychain_secret_store.cpp
)
