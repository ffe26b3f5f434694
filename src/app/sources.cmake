set(KORVU_APP_SOURCES
  app/app_section.h app/app_section.cpp
  app/download_task.h
  app/download_naming.h app/download_naming.cpp
  app/download_transfer.h app/download_transfer.cpp
  app/download_relay.h app/download_relay.cpp
  app/download_stream.h app/download_stream.cpp
  app/download_list_model.h app/download_list_model.cpp
  app/download_manager.h app/download_manager.cpp
  app/record_lookup.h
  app/playback_progress.h app/playback_progress.cpp
  app/background_write.h app/background_write.cpp
  app/user_lists.h app/user_lists.cpp
  app/catalog_filters.h app/catalog_filters.cpp
  app/searched_lists.h app/searched_lists.cpp
  app/catalog_update.h app/catalog_update.cpp
  app/guide_rules.h app/guide_rules.cpp
  app/error_text.h
  app/guide_programme_view.h app/guide_programme_view.cpp
  app/guide_view.h app/guide_view.cpp
  app/record_lookup.h
  app/playlist_presets.h app/playlist_presets.cpp
  app/profile_storage.h app/profile_storage.cpp
  app/profile_list_model.h app/profile_list_model.cpp
  app/profile_generation.h
  app/text_field_state.h
  app/frame_pacer.h app/frame_pacer.cpp
  app/korvu_native_shell.h app/korvu_native_shell.cpp
  app/logical_key.h app/logical_key.cpp
  app/throttled_printer.h app/throttled_printer.cpp
  app/key_router.h app/key_router.cpp
  app/remote_menu.h app/remote_menu.cpp
  app/content_selection.h app/content_selection.cpp
  app/shell_navigation.cpp
  app/native_host_channel.h app/native_host_channel.cpp
  app/shell_profiles.cpp
  app/catalog_cache.h app/catalog_cache.cpp
  app/catalog_cache_reading.h app/catalog_cache_reading.cpp
  app/catalog_password_mask.h app/catalog_password_mask.cpp
  app/shell_catalog.cpp
  app/shell_lists.cpp
  app/shell_progress.cpp
  app/media_open_options.h app/player_position.h
  app/shell_playback.cpp
  app/tv_trace.h app/tv_trace.cpp
  app/fullscreen_player_controller.h app/fullscreen_player_controller.cpp
  app/shell_fullscreen.cpp
  app/episode_order.h app/episode_order.cpp
  app/shell_details.cpp
  app/shell_address.cpp
  app/shell_browsing.cpp
  app/shell_guide.cpp
  app/shell_channel_guide.cpp
  app/shell_replay.cpp
  app/shell_downloads.cpp
  app/record_list_model.h app/record_list_model.cpp
  app/row_limit_model.h app/row_limit_model.cpp
  app/tv_home_hero.h app/tv_home_hero.cpp
  app/view_maps.h app/view_maps.cpp
  app/shell_home.cpp
  app/category_list_model.h app/category_list_model.cpp
  app/playback_position_source.h
  app/app_version.h app/app_version.cpp
)
