# Fails when EXE imports a DLL that Windows might take from beside the program: one outside
# Windows' own set (a MinGW run-time such as libstdc++-6.dll, libgcc_s_seh-1.dll or
# libwinpthread-1.dll), or one of Windows' own that is not a known DLL (gdiplus.dll,
# version.dll, uxtheme.dll...), which Windows looks for in the program's folder first,
# before the program has run a line that could say otherwise. Or, given SUBSYSTEM
# (for example "Windows CUI"), when it is not built for that subsystem: a console
# tool linked as a GUI program would print nothing in cmd.exe, which would not wait for it.
# Given LOADED_ON_USE (DLL names separated by ";"), it also fails when EXE imports one of
# those: a DLL that only a command needs is loaded when the command first runs, not at
# every start.
#   -DOBJDUMP=objdump -DEXE=program.exe [-DSUBSYSTEM=...] [-DLOADED_ON_USE=a.dll;b.dll]
execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${EXE}")
endif()
if(DEFINED SUBSYSTEM)
  string(REGEX MATCH "Subsystem[ \t]+[0-9a-fA-F]+[ \t]+\\(([^)\r\n]+)\\)" found "${dump}")
  if(NOT CMAKE_MATCH_1 STREQUAL SUBSYSTEM)
    message(FATAL_ERROR "${EXE} is built for the subsystem [${CMAKE_MATCH_1}], not [${SUBSYSTEM}]")
  endif()
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
# Known DLLs, always loaded from the system folder; and comctl32.dll, which the programs'
# manifest takes from the side-by-side store.
set(allowed advapi32.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll
            msvcrt.dll ole32.dll shell32.dll shlwapi.dll user32.dll)
set(count 0)
foreach(line IN LISTS lines)
  string(REPLACE "DLL Name: " "" dll "${line}")
  string(TOLOWER "${dll}" dll)
  string(STRIP "${dll}" dll)
  math(EXPR count "${count} + 1")
  if(dll MATCHES "^api-ms-win-")
    continue()
  endif()
  list(FIND allowed "${dll}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${EXE} imports ${dll}, which is not a DLL Windows always takes from its own folder")
  endif()
  list(FIND LOADED_ON_USE "${dll}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "${EXE} imports ${dll}, which it loads only when a command needs it")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "no imports found in ${EXE}: objdump output not understood")
endif()
message(STATUS "${EXE}: ${count} imported DLLs, all from Windows' own folder")
