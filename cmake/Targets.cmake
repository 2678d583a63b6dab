# The few kinds of target that the project is made of.

set(QUENLIX_BIN_DIR ${PROJECT_BINARY_DIR}/bin)
set(QUENLIX_PYTHON /usr/bin/python3 CACHE FILEPATH "The Python that sees Debian's modules")

# Every executable links this: on Windows it is the manifest, the icon and the version.
if(WIN32)
    enable_language(RC)
    configure_file(cmake/windows/program.rc.in program.rc @ONLY)
    set_source_files_properties(${PROJECT_BINARY_DIR}/program.rc PROPERTIES OBJECT_DEPENDS
        "${PROJECT_SOURCE_DIR}/cmake/windows/program.manifest;${PROJECT_SOURCE_DIR}/icons/quenlix.ico")
    add_library(program_resources OBJECT ${PROJECT_BINARY_DIR}/program.rc)
else()
    add_library(program_resources INTERFACE)
endif()

# Lists the sources below this folder, less those in the other operating system's folders.
function(quenlix_sources result)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
    if(WIN32)
        list(FILTER sources EXCLUDE REGEX "(^|/)linux/")
    else()
        list(FILTER sources EXCLUDE REGEX "(^|/)windows/")
    endif()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# quenlix_library(name [PUBLIC targets...] [PRIVATE targets...] [EXCLUDE regex]): this folder as a static library.
function(quenlix_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXCLUDE" "PUBLIC;PRIVATE")
    quenlix_sources(sources)
    if(arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX ${arg_EXCLUDE})
    endif()
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    target_compile_options(${name} PRIVATE ${QUENLIX_WARNINGS})
endfunction()

# quenlix_tests(name targets...): the *_test.cpp files below this folder as one GoogleTest program.
function(quenlix_tests name)
    quenlix_sources(sources)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE program_resources test_support deps::gtest_main ${ARGN})
    # Test bodies take far longer to optimise than to run.
    target_compile_options(${name} PRIVATE ${QUENLIX_WARNINGS} -O0)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/test-bin)
    add_dependencies(${name} runtime_files)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# Compiles a file into a target. Its bytes are the value of `std::string_view quenlix::embedded::<name>()`, which
# "embedded/<name>.h" declares.
function(quenlix_embed target name file)
    cmake_path(ABSOLUTE_PATH file)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_generated)
    set(stem ${folder}/embedded/${name})
    add_custom_command(OUTPUT ${stem}.h ${stem}.cpp
                       COMMAND ${QUENLIX_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/embed.py file ${stem} ${file}
                       DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/embed.py)
    target_sources(${target} PRIVATE ${stem}.h ${stem}.cpp)
    target_include_directories(${target} PRIVATE ${folder})
endfunction()

# Everything that lies beside the program.
add_custom_target(runtime_files ALL)

# Code that looks for shipped files beside its executable finds them in a test program too.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/test-bin)
file(CREATE_LINK ../bin/resources ${PROJECT_BINARY_DIR}/test-bin/resources SYMBOLIC)

# Copies a file to a path below the program's folder.
function(quenlix_ship source destination)
    string(MAKE_C_IDENTIFIER ship_${destination} target)
    add_custom_command(OUTPUT ${QUENLIX_BIN_DIR}/${destination}
                       COMMAND ${CMAKE_COMMAND} -E copy ${source} ${QUENLIX_BIN_DIR}/${destination}
                       DEPENDS ${source})
    add_custom_target(${target} DEPENDS ${QUENLIX_BIN_DIR}/${destination})
    add_dependencies(runtime_files ${target})
endfunction()

# Adds every folder directly below `parent` that has a CMakeLists.txt.
function(quenlix_add_subdirectories parent)
    cmake_path(ABSOLUTE_PATH parent)
    file(GLOB lists CONFIGURE_DEPENDS ${parent}/*/CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()
