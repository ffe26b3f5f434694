# Writes the build identifier header; the file is only touched when its text
# changes, so an unchanged revision rebuilds nothing.
execute_process(COMMAND git rev-parse HEAD WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE build_id OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT build_id MATCHES "^[0-9a-f]+$")
  set(build_id "0000000000000000000000000000000000000000")
endif()
execute_process(COMMAND git rev-list --count HEAD WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE build_number OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT build_number MATCHES "^[0-9]+$")
  set(build_number "0")
endif()
set(text "#pragma once\n#define KORVU_VERSION \"${VERSION}\"\n#define KORVU_BUILD_NUMBER \"${build_number}\"\n#define KORVU_BUILD_ID \"${build_id}\"\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT "${old}" STREQUAL "${text}")
  file(WRITE ${OUTPUT} "${text}")
endif()
