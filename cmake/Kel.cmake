# Build helpers.
#
# The code is split into components: object libraries, one per folder of the runtime and one each
# for the framework and the launcher. Together they form the shared library libkel that the
# launcher executable and every module link against. Tests link the objects of the components they
# name (and of everything those depend on), so a test builds without the rest of the tree.

set_property(GLOBAL PROPERTY KEL_COMPONENTS "")
set_property(GLOBAL PROPERTY KEL_TESTS "")

# Module signing keys. Modules built here are signed with the Ed25519 private key
# KEL_MODULE_SIGNING_KEY, and module loaders trust the public key KEL_MODULE_PUBLIC_KEY by default
# (both PEM files). Without a signing key the build generates a development pair in keys/ of the
# build folder; without a public key the loaders trust the public half of the signing key.
set(KEL_MODULE_SIGNING_KEY "" CACHE FILEPATH
  "Ed25519 private key (PEM) that signs the modules built here; empty: a generated development key")
set(KEL_MODULE_PUBLIC_KEY "" CACHE FILEPATH
  "Ed25519 public key (PEM) that module loaders trust by default; empty: that of the signing key")
if(KEL_MODULE_SIGNING_KEY)
  set(KEL_MODULE_SIGNING_KEY_FILE ${KEL_MODULE_SIGNING_KEY})
  set(KEL_MODULE_KEY_GENERATED OFF)
else()
  set(KEL_MODULE_SIGNING_KEY_FILE ${CMAKE_BINARY_DIR}/keys/module-dev.key)
  set(KEL_MODULE_KEY_GENERATED ON)
endif()
if(KEL_MODULE_PUBLIC_KEY)
  set(KEL_MODULE_PUBLIC_KEY_FILE ${KEL_MODULE_PUBLIC_KEY})
  set(KEL_MODULE_PUBLIC_KEY_DERIVED OFF)
else()
  set(KEL_MODULE_PUBLIC_KEY_FILE ${CMAKE_BINARY_DIR}/keys/module.pub)
  set(KEL_MODULE_PUBLIC_KEY_DERIVED ON)
endif()

# The header folders a component of the layer that holds `dir` may include: its own layer's and
# those below it (runtime < framework < launcher). An upward include is then a missing header,
# so the build refuses it.
function(kel_layer_includes out dir)
  set(layers runtime framework launcher)
  set(result "")
  foreach(layer IN LISTS layers)
    list(APPEND result ${PROJECT_SOURCE_DIR}/${layer})
    if(dir MATCHES "^${PROJECT_SOURCE_DIR}/${layer}(/|$)")
      set(${out} ${result} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# kel_component(<name> [DIRS <dir>...] [RECURSE] [DEPS <component>...] [LIBS <target>...])
# Sources are the .cpp files of DIRS (relative to the calling folder; default: the folder itself).
function(kel_component name)
  cmake_parse_arguments(ARG "RECURSE" "" "DIRS;DEPS;LIBS" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS .)
  endif()
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    if(ARG_RECURSE)
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    else()
      file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    endif()
    list(APPEND sources ${found})
  endforeach()
  # A folder without sources yet is an interface library, so that others may depend on it.
  if(sources)
    add_library(${name} OBJECT ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
    set_property(TARGET ${name} PROPERTY KEL_EMPTY TRUE)
  endif()
  kel_layer_includes(includes ${CMAKE_CURRENT_SOURCE_DIR})
  target_include_directories(${name} ${scope} ${includes})
  target_compile_definitions(${name} ${scope} KEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} ${scope} ${ARG_DEPS} ${ARG_LIBS})
  set_property(TARGET ${name} PROPERTY KEL_DEPS ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY KEL_COMPONENTS ${name})
endfunction()

# The component and all components it depends on, each once.
function(kel_component_closure out)
  set(result "")
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo item)
    if(NOT item IN_LIST result)
      list(APPEND result ${item})
      get_property(deps TARGET ${item} PROPERTY KEL_DEPS)
      list(APPEND todo ${deps})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(kel_add_objects target component)
  get_property(empty TARGET ${component} PROPERTY KEL_EMPTY)
  if(NOT empty)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${component}>)
  endif()
endfunction()

# libkel: every component in one shared library.
function(kel_add_library)
  get_property(components GLOBAL PROPERTY KEL_COMPONENTS)
  add_library(kel SHARED)
  foreach(c IN LISTS components)
    kel_add_objects(kel ${c})
    target_link_libraries(kel PUBLIC ${c})
  endforeach()
  target_link_libraries(kel PUBLIC ${CMAKE_DL_LIBS})
endfunction()

# kel_module(<name> SOURCES <file>... [LIBS <target>...])
# A module loaded at run time: a shared library linked against libkel that exports
# kel_module_main (rt/module/ModuleContext.h), signed after every link with the build's module key.
function(kel_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kel ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES PREFIX "")
  # GCC marks inline variables as unique symbols, which keep a library in memory after dlclose; a
  # reload under a reused memory-file name would then get the stale copy without its registrations.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -fno-gnu-unique)
  endif()
  add_dependencies(${name} kel-sign kel_module_keys)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND kel-sign sign --key ${KEL_MODULE_SIGNING_KEY_FILE} $<TARGET_FILE:${name}>
    COMMENT "Signing module ${name}" VERBATIM)
endfunction()

# kel_executable(<name> SOURCES <file>... [COMPONENTS <component>...] [LIBS <target>...])
# Links the objects of COMPONENTS (with their dependencies) directly, or libkel when none are named.
function(kel_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;COMPONENTS;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  # Under the leak checker, every executable says which library caches are not leaks.
  if(KEL_SANITIZE OR KEL_FUZZ)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/LeakCheckerSuppressions.cpp)
  endif()
  if(ARG_COMPONENTS)
    set_property(TARGET ${name} PROPERTY KEL_LINK_COMPONENTS ${ARG_COMPONENTS})
    set_property(GLOBAL APPEND PROPERTY KEL_TESTS ${name})
  else()
    target_link_libraries(${name} PRIVATE kel)
  endif()
endfunction()

# kel_test(<name> [COMPONENTS <component>...] [LIBS <target>...] [SOURCES <file>...])
# One GoogleTest executable from the .cpp files of the calling folder, run by CTest.
function(kel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;COMPONENTS;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  kel_executable(${name} SOURCES ${ARG_SOURCES} COMPONENTS ${ARG_COMPONENTS}
    LIBS GTest::gtest_main GTest::gmock ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600
    ENVIRONMENT "KEL_SOURCE_DIR=${PROJECT_SOURCE_DIR};KEL_BINARY_DIR=${PROJECT_BINARY_DIR}")
endfunction()

# Links the component objects that executables asked for, once every component exists.
function(kel_finalize)
  get_property(targets GLOBAL PROPERTY KEL_TESTS)
  foreach(t IN LISTS targets)
    get_property(wanted TARGET ${t} PROPERTY KEL_LINK_COMPONENTS)
    kel_component_closure(all ${wanted})
    foreach(c IN LISTS all)
      kel_add_objects(${t} ${c})
      target_link_libraries(${t} PRIVATE ${c})
    endforeach()
    target_link_libraries(${t} PRIVATE ${CMAKE_DL_LIBS})
  endforeach()
endfunction()
