# One static library per source folder. Each library states the rank of its
# subsystem; linking a library of a higher rank fails the configure step, so
# dependencies can only point down the subsystem order.

define_property(TARGET PROPERTY VORNALIS_RANK
  BRIEF_DOCS "Subsystem rank of a Vornalis library"
  FULL_DOCS "Libraries may only link libraries of a lower or equal rank.")

# Compiling is the whole cost of the test build, most of it spent on test
# files (README, "Build time"). In a Debug build the libraries keep -O1, so
# the code under test runs as it will, and test and fuzz programs compile at
# -O0, which costs them little at run time. Release, benchmark and libFuzzer
# builds are not Debug and keep their own flags.
set(VORNALIS_LIBRARY_DEBUG_OPT -O1 CACHE STRING "Optimisation of the libraries in a Debug build")
set(VORNALIS_TEST_DEBUG_OPT -O0 CACHE STRING "Optimisation of test and fuzz programs in a Debug build")
# Unity builds merge the .cpp files of a target into batches: the headers of
# a batch are parsed once. Files of one target must not define file-local
# names (anonymous namespaces, static functions, macros) that another of its
# files defines differently.
option(VORNALIS_UNITY "Compile libraries and test programs as unity batches" ON)
set(VORNALIS_UNITY_BATCH 32 CACHE STRING "Source files per unity batch")

function(vornalis_unity target)
  if(VORNALIS_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VORNALIS_UNITY_BATCH})
    # In a batch every source reads as an included file, so g++ takes a
    # fixture of an anonymous namespace, used by TEST_F, for a header's.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# vornalis_library(<name> RANK <n> [DEPS <lib>...] [SYSTEM_LIBS <lib>...])
# Sources are every .cpp/.c file of the current folder and of its subfolders
# that are not targets of their own. RANK is the subsystem number; a part of
# a subsystem that needs a higher one (say, text that reads files) lives in a
# subfolder with a fractional rank.
function(vornalis_library name)
  cmake_parse_arguments(ARG "" "RANK" "DEPS;SYSTEM_LIBS" ${ARGN})
  # A subfolder with a CMakeLists.txt of its own is a separate target.
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  file(GLOB _subdirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(_d IN LISTS _subdirs)
    if(IS_DIRECTORY ${_d} AND NOT EXISTS ${_d}/CMakeLists.txt)
      file(GLOB _sub CONFIGURE_DEPENDS ${_d}/*.cpp)
      list(APPEND _src ${_sub})
    endif()
  endforeach()
  if(_src)
    add_library(${name} STATIC ${_src})
    set(_scope PUBLIC)
    target_compile_options(${name} PRIVATE $<$<CONFIG:Debug>:${VORNALIS_LIBRARY_DEBUG_OPT}>)
    vornalis_unity(${name})
  else()
    add_library(${name} INTERFACE)
    set(_scope INTERFACE)
  endif()
  target_include_directories(${name} ${_scope} ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES VORNALIS_RANK ${ARG_RANK})
  foreach(dep IN LISTS ARG_DEPS)
    get_target_property(_r ${dep} VORNALIS_RANK)
    if(_r GREATER ARG_RANK)
      message(FATAL_ERROR "${name} (rank ${ARG_RANK}) must not link ${dep} (rank ${_r})")
    endif()
  endforeach()
  target_link_libraries(${name} ${_scope} ${ARG_DEPS} ${ARG_SYSTEM_LIBS})
  # For the include-rank test (vornalis_write_rank_table).
  file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY VORNALIS_LIBRARY_TABLE "${_folder} ${ARG_RANK} ${name}")
endfunction()

# Writes <build>/include_ranks.txt, one library a line: its folder, rank and
# name. Called once every library is declared.
function(vornalis_write_rank_table)
  get_property(_table GLOBAL PROPERTY VORNALIS_LIBRARY_TABLE)
  list(SORT _table)
  list(JOIN _table "\n" _text)
  file(WRITE ${CMAKE_BINARY_DIR}/include_ranks.txt "${_text}\n")
endfunction()

# vornalis_add_test(<name> <command> [<arg>...]): a ctest entry whose process
# gets a home and XDG folders of its own, made anew (mode 0700) under the
# build folder at every run, so no test reads or writes the user's, and
# programs running in parallel never share one.
function(vornalis_add_test name)
  add_test(NAME ${name}
           COMMAND sh ${PROJECT_SOURCE_DIR}/tests/isolated_home.sh ${CMAKE_BINARY_DIR}/test-homes/${name} ${ARGN})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
                       "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
endfunction()

# vornalis_test(<name> LIBS <lib>...): every test_*.cpp of the current folder
# becomes one GoogleTest program, registered with ctest.
function(vornalis_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE VORNALIS_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  target_compile_options(${name} PRIVATE $<$<CONFIG:Debug>:${VORNALIS_TEST_DEBUG_OPT}>)
  vornalis_unity(${name})
  # One ctest entry per program: starting a sanitised process per test case
  # would cost more than the cases themselves.
  vornalis_add_test(${name} $<TARGET_FILE:${name}> --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT 900)
endfunction()
