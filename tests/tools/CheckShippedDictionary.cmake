# Checks one generated dictionary: `orvela-dict check` finds nothing at all, not
# even a field the bubble would show smaller or cut, and the program loads one
# entry per row of the word lists it came from (each list has one header line).
#   -DTOOL=orvela-dict -DDICTIONARY=jap_dic_xx.txt -DSOURCES=a.tsv;b.tsv
execute_process(COMMAND ${TOOL} check ${DICTIONARY}
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "orvela-dict check ${DICTIONARY} exited ${status}:\n${report}${errors}")
endif()
# Notices do not change check's exit status, so its verdict line is read.
string(FIND "${report}" "문제가 없습니다." clean)
if(clean EQUAL -1)
  message(FATAL_ERROR "orvela-dict check ${DICTIONARY} has findings:\n${report}")
endif()

set(rows 0)
foreach(source IN LISTS SOURCES)
  file(STRINGS ${source} lines ENCODING UTF-8)
  list(LENGTH lines count)
  math(EXPR rows "${rows} + ${count} - 1")
endforeach()

execute_process(COMMAND ${TOOL} dump ${DICTIONARY}
                RESULT_VARIABLE status OUTPUT_VARIABLE dump ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "orvela-dict dump ${DICTIONARY} exited ${status}: ${errors}")
endif()
string(REGEX MATCHALL "\n" ends "${dump}")
list(LENGTH ends entries)
if(NOT entries EQUAL rows)
  message(FATAL_ERROR "${DICTIONARY} loads ${entries} entries; its word lists have ${rows} rows")
endif()
message(STATUS "${DICTIONARY}: ${entries} entries")
