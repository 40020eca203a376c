# Helpers shared by every CMakeLists of the tree.

set(QB_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
                -Woverloaded-virtual -Wconversion -Wsign-conversion -Wno-sign-conversion -Wno-conversion)

# Our warnings, applied to our own targets only (never to third-party headers, which come as SYSTEM).
function(qb_warnings target)
  target_compile_options(${target} PRIVATE ${QB_WARNINGS})
endfunction()

# Adds every folder below the current one that has a CMakeLists.txt, in name order, looking further
# down only through folders that have none. So a new tool, test or benchmark folder needs no edit of
# a shared file, and the category folders between need no stub CMakeLists either.
function(qb_add_subdirectories)
  _qb_scan_folders(${CMAKE_CURRENT_SOURCE_DIR} "")
endfunction()

function(_qb_scan_folders dir prefix)
  # CONFIGURE_DEPENDS: a new folder (or a CMakeLists.txt appearing in one) re-runs the configure step.
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(NOT IS_DIRECTORY ${dir}/${child} OR child MATCHES "^[.]")
      continue()
    endif()
    if(EXISTS ${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child} ${CMAKE_CURRENT_BINARY_DIR}/${prefix}${child})
    else()
      _qb_scan_folders(${dir}/${child} "${prefix}${child}/")
    endif()
  endforeach()
endfunction()

# The camel-case form of a tool id: "json-format" -> "JsonFormat" (and its target stem json_format).
function(_qb_tool_names id out_camel out_stem)
  string(REPLACE "-" ";" parts "${id}")
  set(camel "")
  foreach(part IN LISTS parts)
    string(SUBSTRING "${part}" 0 1 first)
    string(SUBSTRING "${part}" 1 -1 rest)
    string(TOUPPER "${first}" first)
    string(APPEND camel "${first}${rest}")
  endforeach()
  string(REPLACE "-" "_" stem "${id}")
  set(${out_camel} ${camel} PARENT_SCOPE)
  set(${out_stem} ${stem} PARENT_SCOPE)
endfunction()

# qb_add_tool(ID <tool-id>
#             [ENGINE <sources>...] [ENGINE_LIBS <libs>...]
#             [VIEW <sources>...]   [VIEW_LIBS <libs>...]   [VIEW_FACTORY <name>]
#             [CLI <sources>...]    [CLI_LIBS <libs>...]    [CLI_FACTORY <name>]
#             [LIBS <libs>...])
# One call per tool folder. Makes up to three static libraries, named after the id with "-" as "_":
#   qb_<id>_engine  the engine (no Qt): ENGINE sources, linking qb_text and ENGINE_LIBS;
#   qb_<id>_view    the view: VIEW sources, linking the engine, qb_widgets and VIEW_LIBS; registered
#                   as the tool's view, factory `QWidget* qb::views::make<Id>View(QWidget*)`;
#   qb_<id>_cli     the CLI entry: CLI sources, linking the engine, qb_cli_core and CLI_LIBS; registered
#                   as the tool's CLI entry, factory `qb::cli::Tool qb::cli::<id>CliTool()`.
# LIBS are linked by every part (for a tool that runs another tool's engine: LIBS qb_hash_engine).
# A tool without an engine of its own leaves out ENGINE. Every part gets the include path src/, our
# warnings, and AUTOMOC where it has Qt classes.
function(qb_add_tool)
  cmake_parse_arguments(ARG "" "ID;VIEW_FACTORY;CLI_FACTORY" "ENGINE;ENGINE_LIBS;VIEW;VIEW_LIBS;CLI;CLI_LIBS;LIBS" ${ARGN})
  if(NOT ARG_ID)
    message(FATAL_ERROR "qb_add_tool: ID is required")
  endif()
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "qb_add_tool(${ARG_ID}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  _qb_tool_names(${ARG_ID} camel stem)
  string(SUBSTRING "${camel}" 0 1 first)
  string(SUBSTRING "${camel}" 1 -1 rest)
  string(TOLOWER "${first}" first)
  set(lower_camel "${first}${rest}")

  set(engine_link ${ARG_LIBS})
  if(ARG_ENGINE)
    add_library(qb_${stem}_engine STATIC ${ARG_ENGINE})
    target_include_directories(qb_${stem}_engine PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(qb_${stem}_engine PUBLIC qb_text ${ARG_ENGINE_LIBS} ${ARG_LIBS})
    qb_warnings(qb_${stem}_engine)
    set(engine_link qb_${stem}_engine)
  endif()

  if(ARG_VIEW)
    if(NOT ARG_VIEW_FACTORY)
      set(ARG_VIEW_FACTORY make${camel}View)
    endif()
    add_library(qb_${stem}_view STATIC ${ARG_VIEW})
    set_target_properties(qb_${stem}_view PROPERTIES AUTOMOC ON)
    target_include_directories(qb_${stem}_view PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(qb_${stem}_view PUBLIC ${engine_link} ${ARG_LIBS} qb_widgets qb_i18n qb_catalogue
      Qt6::Widgets Qt6::Concurrent ${ARG_VIEW_LIBS})
    qb_warnings(qb_${stem}_view)
    qb_tool_view(ID ${ARG_ID} FACTORY ${ARG_VIEW_FACTORY} TARGET qb_${stem}_view)
  endif()

  if(ARG_CLI)
    if(NOT ARG_CLI_FACTORY)
      set(ARG_CLI_FACTORY ${lower_camel}CliTool)
    endif()
    add_library(qb_${stem}_cli STATIC ${ARG_CLI})
    target_include_directories(qb_${stem}_cli PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(qb_${stem}_cli PUBLIC ${engine_link} ${ARG_LIBS} qb_cli_core ${ARG_CLI_LIBS})
    qb_warnings(qb_${stem}_cli)
    qb_cli_tool(ID ${ARG_ID} FACTORY ${ARG_CLI_FACTORY} TARGET qb_${stem}_cli)
  endif()
endfunction()

# qb_tool_view(ID <tool-id> FACTORY <function> TARGET <library>)
# Declares a tool's view: FACTORY is `QWidget* FACTORY(QWidget* parent)` in the namespace qb::views,
# defined in TARGET. The shell finds it through the generated registry.
function(qb_tool_view)
  cmake_parse_arguments(ARG "" "ID;FACTORY;TARGET" "" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY QB_TOOL_VIEWS "${ARG_ID}|${ARG_FACTORY}|${ARG_TARGET}")
endfunction()

# qb_cli_tool(ID <tool-id> FACTORY <function> TARGET <library>)
# Declares a CLI entry: FACTORY is `qb::cli::Tool FACTORY()` in the namespace qb::cli, defined in TARGET.
function(qb_cli_tool)
  cmake_parse_arguments(ARG "" "ID;FACTORY;TARGET" "" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY QB_CLI_TOOLS "${ARG_ID}|${ARG_FACTORY}|${ARG_TARGET}")
endfunction()

function(_qb_write_registry property header namespace signature out_file out_targets)
  get_property(entries GLOBAL PROPERTY ${property})
  set(decls "")
  set(rows "")
  set(targets "")
  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 id)
    list(GET parts 1 fn)
    list(GET parts 2 tgt)
    string(APPEND decls "${signature}\n")
    string(REPLACE "@FN@" "${fn}" decls "${decls}")
    string(APPEND rows "    {QStringLiteral(\"${id}\"), &${fn}},\n")
    list(APPEND targets ${tgt})
  endforeach()
  list(REMOVE_DUPLICATES targets)
  set(text "// Generated by CMake from the qb_tool_view / qb_cli_tool declarations; do not edit.\n#include \"${header}\"\n\nnamespace ${namespace} {\n${decls}\nconst std::vector<RegistryEntry>& registry() {\n  static const std::vector<RegistryEntry> entries = {\n${rows}  };\n  return entries;\n}\n}\n")
  file(CONFIGURE OUTPUT ${out_file} CONTENT "${text}")
  set(${out_targets} ${targets} PARENT_SCOPE)
endfunction()

# Called once from the top-level CMakeLists after every subdirectory: writes the two registries and
# links the declared libraries into the program and the CLI.
function(qb_write_registries)
  set(dir ${CMAKE_BINARY_DIR}/generated)
  if(TARGET qb_view_registry)
    _qb_write_registry(QB_TOOL_VIEWS "shell/view_registry.h" "qb::views"
      "QWidget* @FN@(QWidget* parent);" ${dir}/view_registry.cpp view_targets)
    target_sources(qb_view_registry PRIVATE ${dir}/view_registry.cpp)
    if(view_targets)
      target_link_libraries(qb_view_registry PUBLIC ${view_targets})
    endif()
  endif()
  if(TARGET qb_cli_registry)
    _qb_write_registry(QB_CLI_TOOLS "cli/registry.h" "qb::cli"
      "Tool @FN@();" ${dir}/cli_registry.cpp cli_targets)
    target_sources(qb_cli_registry PRIVATE ${dir}/cli_registry.cpp)
    if(cli_targets)
      target_link_libraries(qb_cli_registry PUBLIC ${cli_targets})
    endif()
  endif()
endfunction()

# Test helpers. Every test runs through tests/isolated.sh, which gives it a private HOME, private XDG
# folders and XDG_RUNTIME_DIR, a pinned locale and a time zone with daylight-saving changes, so that no
# test can touch a person's real files.
set(QB_ISOLATED ${CMAKE_SOURCE_DIR}/tests/isolated.sh)

# qb_add_gtest(<name> SOURCES ... LIBS ...): an engine test with GoogleTest.
function(qb_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  qb_warnings(${name})
  add_test(NAME ${name} COMMAND ${QB_ISOLATED} $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES LABELS "unit" TIMEOUT 120)
endfunction()

# qb_add_qtest(<name> SOURCES ... LIBS ...): a widget test with Qt Test on the offscreen platform.
function(qb_add_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
  qb_warnings(${name})
  add_test(NAME ${name} COMMAND ${QB_ISOLATED} $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES LABELS "widget" TIMEOUT 120
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# qb_add_x11_test(<name> COMMAND ...): an end-to-end test in a real window on the Xvfb server that
# test.sh starts (its display is passed in QB_TEST_DISPLAY). Such tests share the server, so they run
# one at a time.
function(qb_add_x11_test name)
  cmake_parse_arguments(ARG "" "" "COMMAND" ${ARGN})
  add_test(NAME ${name} COMMAND ${QB_ISOLATED} --x11 ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS "x11" TIMEOUT 180 RESOURCE_LOCK xserver)
endfunction()

# qb_add_fuzzer(<name> SOURCES ... LIBS ...): a libFuzzer target (only with -DQB_FUZZ=ON and clang).
# Run it by hand: build/fuzz/.../<name> -max_total_time=60 corpus/
function(qb_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

# qb_add_benchmark(<name> SOURCES ... LIBS ...): a Google Benchmark executable (not run by ctest).
function(qb_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  qb_warnings(${name})
endfunction()

# qb_add_tool_tests(ID <tool-id> [ENGINE <sources>...] [VIEW <sources>...] [CLI <sources>...]
#                   [LIBS <libs>...] [TIMEOUT <seconds>])
# One call for a tool's tests, in its folder under tests/tools/:
#   <id>_engine_test  GoogleTest on the engine (qb_<id>_engine, or LIBS for a tool without one);
#   <id>_view_test    Qt Test on the view (qb_<id>_view);
#   <id>_cli_test     GoogleTest rows run in-process through qb::cli::run (tests/tools/support/cli_rows.h);
#   <id>_cli_smoke    the real quillbench-cli process: `--help` and one call (added for every CLI entry).
# Test sources may include "tools/support/..." headers; QB_TEST_DATA_DIR is the test folder (for
# golden files).
function(qb_add_tool_tests)
  cmake_parse_arguments(ARG "" "ID;TIMEOUT" "ENGINE;VIEW;CLI;LIBS" ${ARGN})
  _qb_tool_names(${ARG_ID} camel stem)
  set(engine_link ${ARG_LIBS})
  if(TARGET qb_${stem}_engine)
    list(APPEND engine_link qb_${stem}_engine)
  endif()
  set(made "")
  if(ARG_ENGINE)
    qb_add_gtest(${stem}_engine_test SOURCES ${ARG_ENGINE} LIBS ${engine_link} qb_tool_test_kit)
    list(APPEND made ${stem}_engine_test)
  endif()
  if(ARG_VIEW)
    qb_add_qtest(${stem}_view_test SOURCES ${ARG_VIEW} LIBS qb_${stem}_view ${ARG_LIBS} qb_tool_test_kit)
    list(APPEND made ${stem}_view_test)
  endif()
  if(ARG_CLI)
    qb_add_gtest(${stem}_cli_test SOURCES ${ARG_CLI} LIBS ${engine_link} qb_cli_test_kit)
    list(APPEND made ${stem}_cli_test)
  endif()
  if(TARGET qb_${stem}_cli AND TARGET quillbench-cli)
    add_test(NAME ${stem}_cli_smoke
      COMMAND ${QB_ISOLATED} ${PROJECT_SOURCE_DIR}/tests/tools/support/cli_smoke.sh $<TARGET_FILE:quillbench-cli> ${ARG_ID})
    set_tests_properties(${stem}_cli_smoke PROPERTIES LABELS "unit" TIMEOUT 60)
  endif()
  foreach(t IN LISTS made)
    target_compile_definitions(${t} PRIVATE QB_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  endforeach()
  if(ARG_TIMEOUT AND made)
    set_tests_properties(${made} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
endfunction()

# qb_add_tool_bench(ID <tool-id> [ENGINE <sources>...] [VIEW <sources>...] [LIBS <libs>...])
# One call for a tool's benchmarks, in its folder under bench/tools/: <id>_bench on the engine,
# <id>_view_bench on the view (which may include "tools/support/view_bench.h").
function(qb_add_tool_bench)
  cmake_parse_arguments(ARG "" "ID" "ENGINE;VIEW;LIBS" ${ARGN})
  _qb_tool_names(${ARG_ID} camel stem)
  set(engine_link ${ARG_LIBS})
  if(TARGET qb_${stem}_engine)
    list(APPEND engine_link qb_${stem}_engine)
  endif()
  if(ARG_ENGINE)
    qb_add_benchmark(${stem}_bench SOURCES ${ARG_ENGINE} LIBS ${engine_link})
  endif()
  if(ARG_VIEW)
    qb_add_benchmark(${stem}_view_bench SOURCES ${ARG_VIEW} LIBS qb_${stem}_view ${ARG_LIBS})
    # "tools/support/view_bench.h": the application, settling and the keystroke loop.
    target_include_directories(${stem}_view_bench PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  endif()
endfunction()

# qb_add_tool_fuzzer(ID <tool-id> [NAME <what>] SOURCES <sources>... [LIBS <libs>...])
# One call for a tool's fuzzer, in its folder under fuzz/tools/: <id>[_<what>]_fuzzer, linking the
# tool's engine (the fuzz build instruments it too).
function(qb_add_tool_fuzzer)
  cmake_parse_arguments(ARG "" "ID;NAME" "SOURCES;LIBS" ${ARGN})
  _qb_tool_names(${ARG_ID} camel stem)
  set(name ${stem})
  if(ARG_NAME)
    set(name ${stem}_${ARG_NAME})
  endif()
  set(engine_link ${ARG_LIBS})
  if(TARGET qb_${stem}_engine)
    list(APPEND engine_link qb_${stem}_engine)
  endif()
  qb_add_fuzzer(${name}_fuzzer SOURCES ${ARG_SOURCES} LIBS ${engine_link})
endfunction()
