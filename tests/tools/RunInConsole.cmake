# Runs orvela-dict.exe in a console, as a user starts it from cmd.exe: the Korean
# it prints must read right on a Korean console (code page 949) and on an English
# one (437) alike. Wine gives the program a real console when it runs on a
# terminal, so `script` lends it a pseudo-terminal and records what reaches it.
#   -DTOOL=orvela-dict.exe -DEMULATOR=wine -DWORK_DIR=scratch folder
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${TOOL} DESTINATION ${WORK_DIR})
get_filename_component(exe ${TOOL} NAME)

find_program(SCRIPT_EXECUTABLE script REQUIRED)
# More entries than one console write takes, the last one different, so that a
# piece lost or written twice shows.
string(REPEAT "学校\tがっこう\t학교\n" 999 words)
file(WRITE ${WORK_DIR}/단어.tsv "${words}終わり\tおわり\t끝\n")
execute_process(COMMAND ${EMULATOR} ${TOOL} convert 단어.tsv 사전.txt WORKING_DIRECTORY ${WORK_DIR}
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "convert exited ${status}: ${err}")
endif()

string(ASCII 27 esc)
foreach(codepage IN ITEMS 949 437)
  # Standard output and standard error both on the console: dump's entry, then
  # the error for a missing file, whose exit status cmd.exe passes on.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SHELL=/bin/sh
            ${SCRIPT_EXECUTABLE} -qec
            "${EMULATOR} C:/windows/system32/cmd.exe /c \"chcp ${codepage} >nul & ${exe} dump 사전.txt & ${exe} dump 없는-파일.txt\""
            /dev/null
    WORKING_DIRECTORY ${WORK_DIR} INPUT_FILE /dev/null TIMEOUT 120
    RESULT_VARIABLE status OUTPUT_VARIABLE shown ERROR_VARIABLE err)
  if(NOT status EQUAL 2)
    message(FATAL_ERROR "code page ${codepage}: exit status ${status}, not 2: ${err}\n${shown}")
  endif()
  # Wine's console hides and shows the cursor around each write.
  string(REGEX REPLACE "${esc}\\[[?0-9;]*[A-Za-z]" "" shown "${shown}")
  string(REGEX MATCHALL "\\[\"学校\",\"がっこう\",\"학교\"\\]" entries "${shown}")
  list(LENGTH entries count)
  if(NOT count EQUAL 999)
    message(FATAL_ERROR "code page ${codepage}: the console shows ${count} of the 999 same entries:\n${shown}")
  endif()
  foreach(expected IN ITEMS "[\"学校\",\"がっこう\",\"학교\"]\r" "[\"終わり\",\"おわり\",\"끝\"]"
                            "읽을 수 없는 파일: 없는-파일.txt")
    string(FIND "${shown}" "${expected}" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "code page ${codepage}: the console does not show [${expected}]:\n${shown}")
    endif()
  endforeach()
endforeach()
