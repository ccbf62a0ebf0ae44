# orvela_folder_headers(TARGET FOLDER): the headers of FOLDER (a folder of the source
# tree, such as ui or tools/orvela-dict) become includable as "FOLDER/Name.h" by TARGET
# and by whatever links it, and by nothing else. The include path holds a link to that
# one folder, never the whole tree, so a library that includes a header of a folder it
# does not link (a folder above it) fails to compile.
function(orvela_folder_headers target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
