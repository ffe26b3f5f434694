set(KORVU_DOMAIN_SOURCES
  domain/json_text.h domain/json_text.cpp
  domain/json_writer.h domain/json_writer.cpp
  domain/json_member_table.h domain/json_member_table.cpp
  domain/json_list_reader.h domain/json_list_reader.cpp
  domain/json_object_pieces.h domain/json_object_pieces.cpp
  domain/xtream_profile.h domain/xtream_profile.cpp
  domain/panel_link.h domain/panel_link.cpp
  domain/catalog_records.h domain/catalog_records.cpp
  domain/xtream_client.h domain/xtream_client.cpp
  domain/xtream_client_details.cpp domain/xtream_client_epg.cpp domain/xtream_client_xmltv.cpp
  domain/xtream_client_catchup.cpp
  domain/date_text.h domain/date_text.cpp
  domain/local_dates.h domain/local_dates.cpp
  domain/epg_programme.h domain/epg_programme.cpp
  domain/title_details.h domain/title_details.cpp
  domain/xmltv_guide.h domain/xmltv_guide.cpp domain/xmltv_guide_build.cpp
  domain/xmltv_reading.h domain/xmltv_reading.cpp
  domain/xml_markup.h domain/xml_markup.cpp
  domain/xml_pieces.h domain/xml_pieces.cpp
  domain/xml_pieces_parser.h domain/xml_pieces_parser.cpp
  domain/xmltv_guide_cache.h domain/xmltv_guide_cache.cpp
  domain/catchup.h domain/catchup.cpp
  domain/media_candidates.h domain/media_candidates.cpp
)
