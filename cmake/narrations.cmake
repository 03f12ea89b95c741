# Spoken narrations: one JSON object per language ({"clip_name": "text"}) rendered by espeak-ng
# into <output>/<code>/<clip_name>.wav.
#
# Included from a CMakeLists.txt, this file defines wheelix_add_narrations(). Run with
# `cmake -P`, it does the build-time work: MODE=check compares the clip names of every language,
# MODE=render renders one language, re-rendering only the clips whose text or voice changed and
# deleting clips that are gone.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.25)
endif()

# Voice options shared by every language: a little slower than the default, for children.
set(_WX_ESPEAK_OPTIONS -s 150)

function(_wx_read_narrations json_file out_names)
  file(READ "${json_file}" _json)
  string(JSON _type ERROR_VARIABLE _err TYPE "${_json}")
  if(_err OR NOT _type STREQUAL "OBJECT")
    message(FATAL_ERROR "${json_file}: not a JSON object of \"clip_name\": \"text\" (${_err})")
  endif()
  string(JSON _count LENGTH "${_json}")
  set(_names "")
  if(_count GREATER 0)
    math(EXPR _last "${_count} - 1")
    foreach(_i RANGE ${_last})
      string(JSON _name MEMBER "${_json}" ${_i})
      # The name becomes a file name: nothing that could leave the folder or confuse a shell.
      if(NOT _name MATCHES "^[a-z0-9_]+$")
        message(FATAL_ERROR "${json_file}: clip name \"${_name}\" must use only a-z, 0-9 and _")
      endif()
      string(JSON _vtype TYPE "${_json}" "${_name}")
      if(NOT _vtype STREQUAL "STRING")
        message(FATAL_ERROR "${json_file}: the text of \"${_name}\" must be a string")
      endif()
      string(JSON _text GET "${_json}" "${_name}")
      string(STRIP "${_text}" _text)
      if(_text STREQUAL "")
        message(FATAL_ERROR "${json_file}: the text of \"${_name}\" is empty")
      endif()
      if("${_name}" IN_LIST _names)
        message(FATAL_ERROR "${json_file}: clip \"${_name}\" appears twice")
      endif()
      list(APPEND _names "${_name}")
    endforeach()
  endif()
  list(SORT _names)
  set(${out_names} "${_names}" PARENT_SCOPE)
  set(_NARRATION_JSON "${_json}" PARENT_SCOPE)
endfunction()

function(_wx_check_narrations)
  file(REMOVE "${STAMP}")
  string(REPLACE "," ";" _langs "${LANGS}")
  set(_all "")
  foreach(_code IN LISTS _langs)
    _wx_read_narrations("${SRC}/${_code}.json" _names_${_code})
    list(APPEND _all ${_names_${_code}})
  endforeach()
  list(REMOVE_DUPLICATES _all)
  list(SORT _all)
  set(_problems "")
  foreach(_code IN LISTS _langs)
    set(_missing "")
    foreach(_name IN LISTS _all)
      if(NOT "${_name}" IN_LIST _names_${_code})
        list(APPEND _missing "${_name}")
      endif()
    endforeach()
    if(_missing)
      list(JOIN _missing ", " _m)
      string(APPEND _problems "\n  ${_code}.json lacks: ${_m}")
    endif()
  endforeach()
  if(_problems)
    message(FATAL_ERROR "Every narration must exist in every language.${_problems}\n"
                        "Add the missing texts to ${SRC}.")
  endif()
  list(LENGTH _all _n)
  file(WRITE "${STAMP}" "${_n} clips in ${LANGS}\n")
endfunction()

function(_wx_render_narrations)
  _wx_read_narrations("${JSON}" _names)
  set(_json "${_NARRATION_JSON}")
  file(MAKE_DIRECTORY "${OUT}" "${CACHE}")
  set(_rendered 0)
  foreach(_name IN LISTS _names)
    string(JSON _text GET "${_json}" "${_name}")
    set(_key "${VOICE}|${_WX_ESPEAK_OPTIONS}|${_text}")
    set(_wav "${OUT}/${_name}.wav")
    set(_keyfile "${CACHE}/${_name}.key")
    if(EXISTS "${_wav}" AND EXISTS "${_keyfile}")
      file(READ "${_keyfile}" _old)
      if(_old STREQUAL _key)
        continue()
      endif()
    endif()
    # The text goes through a file, never the command line, so it cannot become an option.
    file(WRITE "${CACHE}/${_name}.txt" "${_text}\n")
    execute_process(
      COMMAND "${ESPEAK}" -v "${VOICE}" ${_WX_ESPEAK_OPTIONS} -b 1 -f "${CACHE}/${_name}.txt"
              -w "${_wav}.tmp"
      RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
    if(EXISTS "${_wav}.tmp")
      file(SIZE "${_wav}.tmp" _size)
    else()
      set(_size 0)
    endif()
    if(NOT _rc EQUAL 0 OR _size LESS 1000)
      file(REMOVE "${_wav}.tmp")
      message(FATAL_ERROR "espeak-ng (voice ${VOICE}) could not render \"${_name}\" of "
                          "${JSON}: ${_rc} ${_err}${_out}")
    endif()
    file(RENAME "${_wav}.tmp" "${_wav}")
    file(WRITE "${_keyfile}" "${_key}")
    math(EXPR _rendered "${_rendered} + 1")
  endforeach()
  # Clips removed from the texts must not linger in the folder the game loads.
  file(GLOB _present "${OUT}/*.wav")
  foreach(_wav IN LISTS _present)
    get_filename_component(_name "${_wav}" NAME_WE)
    if(NOT "${_name}" IN_LIST _names)
      file(REMOVE "${_wav}" "${CACHE}/${_name}.key" "${CACHE}/${_name}.txt")
    endif()
  endforeach()
  list(LENGTH _names _n)
  message(STATUS "Narrations ${CODE}: ${_n} clips, ${_rendered} rendered")
  file(WRITE "${STAMP}" "${_n}\n")
endfunction()

# wheelix_add_narrations(TARGET name SOURCE_DIR dir OUTPUT_DIR dir LANGUAGES codes...
#                        [VOICES code=voice ...])
function(wheelix_add_narrations)
  cmake_parse_arguments(N "" "TARGET;SOURCE_DIR;OUTPUT_DIR" "LANGUAGES;VOICES" ${ARGN})
  set(_script "${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
  set(_work "${CMAKE_CURRENT_BINARY_DIR}/${N_TARGET}")
  set(_jsons "")
  foreach(_code IN LISTS N_LANGUAGES)
    if(NOT EXISTS "${N_SOURCE_DIR}/${_code}.json")
      message(FATAL_ERROR "Narrations: ${N_SOURCE_DIR}/${_code}.json is missing")
    endif()
    list(APPEND _jsons "${N_SOURCE_DIR}/${_code}.json")
  endforeach()
  list(JOIN N_LANGUAGES "," _langs)
  set(_check "${_work}/check.stamp")
  add_custom_command(
    OUTPUT "${_check}"
    COMMAND "${CMAKE_COMMAND}" -DMODE=check "-DLANGS=${_langs}" "-DSRC=${N_SOURCE_DIR}"
            "-DSTAMP=${_check}" -P "${_script}"
    DEPENDS ${_jsons} "${_script}"
    COMMENT "Checking that every narration exists in every language"
    VERBATIM)
  set(_stamps "")
  foreach(_code IN LISTS N_LANGUAGES)
    set(_voice "${_code}")
    foreach(_pair IN LISTS N_VOICES)
      if(_pair MATCHES "^${_code}=(.+)$")
        set(_voice "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    set(_stamp "${_work}/${_code}.stamp")
    add_custom_command(
      OUTPUT "${_stamp}"
      COMMAND "${CMAKE_COMMAND}" -DMODE=render "-DCODE=${_code}" "-DVOICE=${_voice}"
              "-DJSON=${N_SOURCE_DIR}/${_code}.json" "-DOUT=${N_OUTPUT_DIR}/${_code}"
              "-DCACHE=${_work}/${_code}" "-DESPEAK=${ESPEAK_NG}" "-DSTAMP=${_stamp}"
              -P "${_script}"
      DEPENDS "${N_SOURCE_DIR}/${_code}.json" "${_check}" "${_script}"
      COMMENT "Rendering the ${_code} narrations with espeak-ng (${_voice})"
      VERBATIM)
    list(APPEND _stamps "${_stamp}")
  endforeach()
  add_custom_target(${N_TARGET} ALL DEPENDS ${_stamps})
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND MODE STREQUAL "check")
  _wx_check_narrations()
elseif(CMAKE_SCRIPT_MODE_FILE AND MODE STREQUAL "render")
  _wx_render_narrations()
endif()
