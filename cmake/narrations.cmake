# Spoken narrations: one JSON object per language ({"clip_name": "text"}) rendered by espeak-ng
# and compressed to Ogg Vorbis at a speech bit rate (about 32 kbit/s, a tenth of the WAV) into
# <output>/<code>/<clip_name>.ogg.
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
# Vorbis quality (0..1) of the compressed lines: espeak-ng's voice stays clear down to here.
set(_WX_SPEECH_QUALITY 0.1)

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
  string(REPLACE "|" ";" _dirs "${SRC}")
  set(_all "")
  set(_problems "")
  foreach(_code IN LISTS _langs)
    set(_names_${_code} "")
    foreach(_dir IN LISTS _dirs)
      if(NOT EXISTS "${_dir}/${_code}.json")
        string(APPEND _problems "\n  ${_dir}/${_code}.json is missing")
        continue()
      endif()
      _wx_read_narrations("${_dir}/${_code}.json" _names)
      foreach(_name IN LISTS _names)
        # A clip name is one file in the language's folder: two texts for it would be a coin toss.
        if(DEFINED _from_${_code}_${_name})
          string(APPEND _problems "\n  \"${_name}\" is defined twice: in "
                 "${_from_${_code}_${_name}} and in ${_dir}/${_code}.json")
        else()
          set(_from_${_code}_${_name} "${_dir}/${_code}.json")
          list(APPEND _names_${_code} "${_name}")
        endif()
      endforeach()
    endforeach()
    list(APPEND _all ${_names_${_code}})
  endforeach()
  list(REMOVE_DUPLICATES _all)
  list(SORT _all)
  foreach(_code IN LISTS _langs)
    set(_missing "")
    foreach(_name IN LISTS _all)
      if(NOT "${_name}" IN_LIST _names_${_code})
        list(APPEND _missing "${_name}")
      endif()
    endforeach()
    if(_missing)
      list(JOIN _missing ", " _m)
      string(APPEND _problems "\n  ${_code} lacks: ${_m}")
    endif()
  endforeach()
  if(_problems)
    message(FATAL_ERROR "Every narration must exist once in every language.${_problems}\n"
                        "Mend the texts in: ${_dirs}")
  endif()
  list(LENGTH _all _n)
  file(WRITE "${STAMP}" "${_n} clips in ${LANGS}\n")
endfunction()

function(_wx_render_narrations)
  string(REPLACE "|" ";" _jsons "${JSON}")
  set(_names "")
  set(_i 0)
  foreach(_file IN LISTS _jsons)
    _wx_read_narrations("${_file}" _file_names)
    set(_json_${_i} "${_NARRATION_JSON}")
    foreach(_name IN LISTS _file_names)
      set(_in_${_name} ${_i})
    endforeach()
    list(APPEND _names ${_file_names})
    math(EXPR _i "${_i} + 1")
  endforeach()
  file(MAKE_DIRECTORY "${OUT}" "${CACHE}")
  set(_rendered 0)
  foreach(_name IN LISTS _names)
    string(JSON _text GET "${_json_${_in_${_name}}}" "${_name}")
    set(_key "${VOICE}|${_WX_ESPEAK_OPTIONS}|vorbis ${_WX_SPEECH_QUALITY}|${_text}")
    set(_wav "${CACHE}/${_name}.wav")
    set(_ogg "${OUT}/${_name}.ogg")
    set(_keyfile "${CACHE}/${_name}.key")
    if(EXISTS "${_ogg}" AND EXISTS "${_keyfile}")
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
    execute_process(COMMAND "${ENCODER}" "${_wav}" "${_ogg}" ${_WX_SPEECH_QUALITY}
                    RESULT_VARIABLE _rc ERROR_VARIABLE _err)
    file(REMOVE "${_wav}")
    if(NOT _rc EQUAL 0)
      message(FATAL_ERROR "could not compress \"${_name}\" of ${JSON}: ${_rc} ${_err}")
    endif()
    file(WRITE "${_keyfile}" "${_key}")
    math(EXPR _rendered "${_rendered} + 1")
  endforeach()
  # Clips removed from the texts must not linger in the folder the game loads, nor the WAV
  # files of builds from before the lines were compressed.
  file(GLOB _old_wavs "${OUT}/*.wav")
  if(_old_wavs)
    file(REMOVE ${_old_wavs})
  endif()
  file(GLOB _present "${OUT}/*.ogg")
  foreach(_ogg IN LISTS _present)
    get_filename_component(_name "${_ogg}" NAME_WE)
    if(NOT "${_name}" IN_LIST _names)
      file(REMOVE "${_ogg}" "${CACHE}/${_name}.key" "${CACHE}/${_name}.txt")
    endif()
  endforeach()
  list(LENGTH _names _n)
  message(STATUS "Narrations ${CODE}: ${_n} clips, ${_rendered} rendered")
  file(WRITE "${STAMP}" "${_n}\n")
endfunction()

# wheelix_add_narrations(TARGET name SOURCE_DIR dir OUTPUT_DIR dir ENCODER target
#                        LANGUAGES codes... [MORE_DIRS dir ...] [VOICES code=voice ...])
# ENCODER is the executable target that compresses one WAV (tools/encode_audio).
# MORE_DIRS hold more <code>.json files (each game's lines): a clip is defined in one of the
# folders only, and in every language.
function(wheelix_add_narrations)
  cmake_parse_arguments(N "" "TARGET;SOURCE_DIR;OUTPUT_DIR;ENCODER" "LANGUAGES;VOICES;MORE_DIRS"
                        ${ARGN})
  set(_dirs "${N_SOURCE_DIR}" ${N_MORE_DIRS})
  set(_script "${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
  set(_work "${CMAKE_CURRENT_BINARY_DIR}/${N_TARGET}")
  set(_jsons "")
  foreach(_code IN LISTS N_LANGUAGES)
    set(_jsons_${_code} "")
    foreach(_dir IN LISTS _dirs)
      if(NOT EXISTS "${_dir}/${_code}.json")
        message(FATAL_ERROR "Narrations: ${_dir}/${_code}.json is missing")
      endif()
      list(APPEND _jsons "${_dir}/${_code}.json")
      list(APPEND _jsons_${_code} "${_dir}/${_code}.json")
    endforeach()
  endforeach()
  list(JOIN N_LANGUAGES "," _langs)
  list(JOIN _dirs "|" _src)
  set(_check "${_work}/check.stamp")
  add_custom_command(
    OUTPUT "${_check}"
    COMMAND "${CMAKE_COMMAND}" -DMODE=check "-DLANGS=${_langs}" "-DSRC=${_src}"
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
    list(JOIN _jsons_${_code} "|" _code_jsons)
    add_custom_command(
      OUTPUT "${_stamp}"
      COMMAND "${CMAKE_COMMAND}" -DMODE=render "-DCODE=${_code}" "-DVOICE=${_voice}"
              "-DJSON=${_code_jsons}" "-DOUT=${N_OUTPUT_DIR}/${_code}"
              "-DCACHE=${_work}/${_code}" "-DESPEAK=${ESPEAK_NG}" "-DSTAMP=${_stamp}"
              "-DENCODER=$<TARGET_FILE:${N_ENCODER}>" -P "${_script}"
      DEPENDS ${_jsons_${_code}} "${_check}" "${_script}" ${N_ENCODER}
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
