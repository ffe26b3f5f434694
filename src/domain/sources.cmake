set(KORVU_DOMAIN_SOURCES
  domain/json_text.h domain/json_text.cpp
  domain/xtream_profile.h domain/xtream_profile.cpp
  domain/catalog_records.h domain/catalog_records.cpp
  domain/xtream_client.h domain/xtream_client.cpp
)
