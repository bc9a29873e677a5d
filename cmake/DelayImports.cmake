# Import libraries that bind a system library at its first call instead of at the program's start.
# The loader takes an implicit import from the program's folder first whenever it does not know the
# library as one of its own (a system whose known-library list lacks it, or a library without a
# side-by-side manifest naming it); a delayed one is loaded later by LoadLibrary, which by then
# follows the search the program restricted to the system folder before anything could load.
#
# delay_import_library(VARIABLE NAME DLL) makes lib<NAME>_delay.a from the toolchain's own import
# library lib<NAME>.a (its routine names, read with nm, become the module definition dlltool needs)
# and sets VARIABLE to its path.
function(delay_import_library variable name dll)
  find_library(${name}_import_library NAMES ${name} REQUIRED NO_CACHE)
  get_filename_component(compiler_name ${CMAKE_CXX_COMPILER} NAME)
  string(REGEX REPLACE "-g\\+\\+.*$" "" toolchain_prefix ${compiler_name})
  find_program(delay_nm NAMES ${toolchain_prefix}-nm REQUIRED NO_CACHE)
  find_program(delay_dlltool NAMES ${toolchain_prefix}-dlltool REQUIRED NO_CACHE)
  set(folder ${CMAKE_BINARY_DIR}/delay-imports)
  set(def ${folder}/${name}.def)
  set(library ${folder}/lib${name}_delay.a)
  file(MAKE_DIRECTORY ${folder})
  execute_process(COMMAND ${delay_nm} -g --defined-only ${${name}_import_library}
                  OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot read the routines of ${${name}_import_library}")
  endif()
  # Each routine's thunk is a text symbol; 32-bit names carry the leading underscore of C names.
  string(REGEX MATCHALL "[0-9a-fA-F]+ T [^\n]+" thunks "${symbols}")
  # The comment names the way the library is made, so that a change to it makes the library anew.
  set(exports "; made in its folder under bare file names, one leading underscore taken off\nLIBRARY ${dll}\nEXPORTS\n")
  foreach(thunk IN LISTS thunks)
    string(REGEX REPLACE "^[0-9a-fA-F]+ T " "" routine "${thunk}")
    # Only the one underscore the compiler adds: a REGEX REPLACE of "^_" would match again at the
    # start of what is left, and comctl32's own _TrackMouseEvent would become user32's TrackMouseEvent.
    if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND routine MATCHES "^_")
      string(SUBSTRING "${routine}" 1 -1 routine)
    endif()
    string(APPEND exports "${routine}\n")
  endforeach()
  file(WRITE ${def}.new "${exports}")
  file(COPY_FILE ${def}.new ${def} ONLY_IF_DIFFERENT)
  file(REMOVE ${def}.new)
  if(${def} IS_NEWER_THAN ${library})
    # 32-bit routines are stdcall: the library's names keep their @n, the names looked up lose it.
    set(kill_at "")
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      set(kill_at --kill-at)
    endif()
    # Run in the folder with bare file names: dlltool names the library's symbols after the path it
    # is given, and the program's late binding refers to them (runtime/LateBinding.h).
    execute_process(COMMAND ${delay_dlltool} --input-def ${name}.def --dllname ${dll} ${kill_at}
                            --output-delaylib lib${name}_delay.a
                    WORKING_DIRECTORY ${folder} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "dlltool made no delay-load library for ${dll}")
    endif()
  endif()
  set(${variable} ${library} PARENT_SCOPE)
endfunction()
