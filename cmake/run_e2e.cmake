# Plays one automation script with the program, headless, from a fresh data folder.
#   cmake -DWHEELIX=... -DPROFILE_CHECK=... -DSCRIPT=... -DDATA=... -DGAME=... -P run_e2e.cmake
# Lines at the top of the script that start with "#!" are directives:
#   #! --seed 7 --scene Memory   more command-line arguments (the default seed is 1)
#   #! won                       afterwards the saved profile must record GAME as won
#   #! not-won                   afterwards the saved profile must not record it
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")

file(STRINGS "${SCRIPT}" _directives REGEX "^#!")
set(_args --seed 1)
set(_check "")
foreach(_line IN LISTS _directives)
  string(REGEX REPLACE "^#![ \t]*" "" _line "${_line}")
  string(STRIP "${_line}" _line)
  if(_line STREQUAL "won" OR _line STREQUAL "not-won")
    set(_check "${_line}")
  elseif(NOT _line STREQUAL "")
    separate_arguments(_more UNIX_COMMAND "${_line}")
    list(APPEND _args ${_more})
  endif()
endforeach()

execute_process(
  COMMAND "${WHEELIX}" --headless --data-dir "${DATA}/data" --cache-dir "${DATA}/cache"
          --log-level debug --log "${DATA}/wheelix.log" ${_args} --script "${SCRIPT}"
  RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed (${_rc}); the log is ${DATA}/wheelix.log")
endif()

if(_check)
  set(_flag --won)
  if(_check STREQUAL "not-won")
    set(_flag --not-won)
  endif()
  execute_process(COMMAND "${PROFILE_CHECK}" "${DATA}/data/Saves/UserInfoWheelix.binary" ${_flag} "${GAME}"
                  RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${SCRIPT}: the saved profile does not say what the script expects")
  endif()
endif()
