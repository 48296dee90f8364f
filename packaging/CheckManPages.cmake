# Test script: each manual page formats without a warning from man, and
# names every long option its program's --help lists, so page and program
# do not drift apart.
# cmake -DMAN_DIR=... -DQUORVEL=... -DQUORVEL_MARKUP=... -P CheckManPages.cmake
foreach(pair IN ITEMS "quorvel.1|${QUORVEL}" "quorvel-markup.1|${QUORVEL_MARKUP}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 page)
  list(GET pair 1 program)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 LC_ALL=C.UTF-8
            man --warnings -E UTF-8 -l ${MAN_DIR}/${page}
    RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "${page}: man reports (${result}):\n${warnings}")
  endif()
  execute_process(COMMAND ${program} --help RESULT_VARIABLE result OUTPUT_VARIABLE usage)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${program} --help failed: ${result}")
  endif()
  string(REGEX MATCHALL "--[a-z][a-z-]*" options "${usage}")
  list(REMOVE_DUPLICATES options)
  foreach(option IN LISTS options)
    string(FIND "${text}" "${option}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${page} does not describe ${option}, which ${program} --help lists")
    endif()
  endforeach()
  message(STATUS "${page}: no warnings; describes ${options}")
endforeach()
