# Runs the built orvela-dict as a user would: convert a UTF-8 word list with a
# Korean file name, dump and check the result, fail on a missing file, and
# refuse to write over its own input.
#   -DTOOL=orvela-dict [-DEMULATOR=wine] -DWORK_DIR=scratch folder
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(run_tool)
  cmake_parse_arguments(ARG "" "STATUS;OUT;ERR" "ARGS" ${ARGN})
  execute_process(COMMAND ${EMULATOR} ${TOOL} ${ARG_ARGS} WORKING_DIRECTORY ${WORK_DIR}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${ARG_STATUS} ${status} PARENT_SCOPE)
  set(${ARG_OUT} "${out}" PARENT_SCOPE)
  set(${ARG_ERR} "${err}" PARENT_SCOPE)
endfunction()

function(expect what actual expected)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${what}:\n  got      [${actual}]\n  expected [${expected}]")
  endif()
endfunction()

file(WRITE ${WORK_DIR}/단어.tsv
     "level\theadword\treading\tmeaning\nN5\t学校\tがっこう\t학교\nN5\t\"引\"\tひく\t(줄을) 당기다, 끌다\n")

run_tool(ARGS convert --skip-header --columns 2,3,4 단어.tsv 사전.txt STATUS status OUT out ERR err)
expect("convert's exit status (${err})" "${status}" "0")

run_tool(ARGS dump 사전.txt STATUS status OUT out ERR err)
expect("dump's exit status" "${status}" "0")
expect("dump's output" "${out}" "[\"学校\",\"がっこう\",\"학교\"]\n[\"引\",\"ひく\",\"(줄을) 당기다, 끌다\"]\n")
expect("dump's errors" "${err}" "orvela-dict: 인코딩: UTF-16 LE (BOM 없음)\n")

# A word list saved by Notepad as UTF-8 is read as the program reads it.
string(ASCII 239 187 191 utf8_mark)
file(WRITE ${WORK_DIR}/내단어.txt "${utf8_mark}学校\tがっこう\t학교\r\n")
run_tool(ARGS dump 내단어.txt STATUS status OUT out ERR err)
expect("dump's exit status for UTF-8" "${status}" "0")
expect("dump's output for UTF-8" "${out}" "[\"学校\",\"がっこう\",\"학교\"]\n")
expect("dump's errors for UTF-8" "${err}" "orvela-dict: 인코딩: UTF-8 (BOM 있음)\n")

# A list Notepad saved as "ANSI" on a Korean Windows (CP949): the host build reads
# it as CP949, as orvela-dict.exe does there. Under Wine the code page is the one
# of Wine's locale, so this is for the host build only.
if(NOT EMULATOR)
  string(ASCII 199 208 177 179 cp949_school)  # 학교
  file(WRITE ${WORK_DIR}/ansi.txt "a;b;${cp949_school}\r\n")
  run_tool(ARGS dump ansi.txt STATUS status OUT out ERR err)
  expect("dump's exit status for ANSI" "${status}" "0")
  expect("dump's output for ANSI" "${out}" "[\"a\",\"b\",\"학교\"]\n")
  expect("dump's errors for ANSI" "${err}"
         "orvela-dict: 인코딩: ANSI (시스템 코드 페이지, 한국어 Windows에서는 CP949)\n")
endif()

run_tool(ARGS check 사전.txt STATUS status OUT out ERR err)
expect("check's exit status (${out})" "${status}" "0")
string(FIND "${out}" "프로그램이 읽는 항목: 2개" found)
if(found EQUAL -1)
  message(FATAL_ERROR "check's report lacks the count:\n${out}")
endif()

run_tool(ARGS dump 없는-파일.txt STATUS status OUT out ERR err)
if(status EQUAL 0 OR NOT out STREQUAL "" OR err STREQUAL "")
  message(FATAL_ERROR "dump of a missing file: status ${status}, out [${out}], err [${err}]")
endif()

run_tool(ARGS check 없는-파일.txt STATUS status OUT out ERR err)
expect("check's exit status for a missing file" "${status}" "2")

file(WRITE ${WORK_DIR}/빈.txt "")
run_tool(ARGS check 빈.txt STATUS status OUT out ERR err)
expect("check's exit status for a file without words" "${status}" "1")

# The output named as the input, plainly, with "./" or through a hard or a symbolic
# link (under Wine both are the one file they lead to): refused, the input untouched.
file(WRITE ${WORK_DIR}/a.csv "学校,がっこう,학교\n")
file(CREATE_LINK ${WORK_DIR}/a.csv ${WORK_DIR}/hard.csv)
file(CREATE_LINK a.csv ${WORK_DIR}/link.csv SYMBOLIC)
foreach(output IN ITEMS a.csv ./a.csv hard.csv link.csv)
  run_tool(ARGS convert a.csv ${output} STATUS status OUT out ERR err)
  expect("convert a.csv ${output}: exit status" "${status}" "2")
  string(FIND "${err}" "같은 파일입니다" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "convert a.csv ${output} does not say why: ${err}")
  endif()
  file(READ ${WORK_DIR}/a.csv kept)
  expect("a.csv after convert a.csv ${output}" "${kept}" "学校,がっこう,학교\n")
endforeach()

# An output that is a symbolic link: the file it leads to is replaced, the link
# stays, and the tool says which file it wrote.
file(WRITE ${WORK_DIR}/target.txt "old")
file(CREATE_LINK target.txt ${WORK_DIR}/out-link.txt SYMBOLIC)
run_tool(ARGS convert --force a.csv out-link.txt STATUS status OUT out ERR err)
expect("convert through a link: exit status (${err})" "${status}" "0")
if(NOT IS_SYMLINK ${WORK_DIR}/out-link.txt)
  message(FATAL_ERROR "convert through a link replaced the link itself")
endif()
file(READ ${WORK_DIR}/target.txt written HEX)
if(written STREQUAL "6f6c64")
  message(FATAL_ERROR "convert through a link left the file it leads to as it was")
endif()
string(FIND "${out}" "target.txt" found)
if(found EQUAL -1)
  message(FATAL_ERROR "convert through a link does not say which file it wrote: ${out}")
endif()

# What a command prints that cannot be written out (a full disk, a closed output)
# ends in exit status 2 and a Korean line that says so, never in what reads like success.
if(EXISTS /dev/full)
  execute_process(COMMAND ${EMULATOR} ${TOOL} dump 사전.txt WORKING_DIRECTORY ${WORK_DIR}
                  OUTPUT_FILE /dev/full RESULT_VARIABLE status ERROR_VARIABLE err)
  expect("dump to a full disk: exit status (${err})" "${status}" "2")
  string(FIND "${err}" "결과를 끝까지 쓰지 못했습니다" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "dump to a full disk does not say so: ${err}")
  endif()
  execute_process(COMMAND sh -c "exec \"$@\" >&-" sh ${EMULATOR} ${TOOL} check 사전.txt
                  WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status ERROR_VARIABLE err)
  expect("check to a closed output: exit status (${err})" "${status}" "2")
  string(FIND "${err}" "결과를 끝까지 쓰지 못했습니다" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "check to a closed output does not say so: ${err}")
  endif()
endif()
