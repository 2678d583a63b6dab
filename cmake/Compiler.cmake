# Language level, optimisation, caching and sanitizers, for our code and for what we build from others' sources.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

find_program(CCACHE ccache)
if(CCACHE)
    # With paths relative to the checkout, every clone on a machine shares one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

find_program(MOLD mold)
if(MOLD AND NOT WIN32)
    # Otherwise mold 1.10 can begin the RELRO range in a page that is not mapped, and the program fails to load.
    add_link_options(-fuse-ld=mold -Wl,-z,separate-loadable-segments)
endif()

if(WIN32)
    add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00)
    add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-Wa,-mbig-obj>)
endif()

set(QUENLIX_SANITIZERS "" CACHE STRING "What to pass to -fsanitize")
if(QUENLIX_SANITIZERS)
    # Optimising instrumented code takes far longer than running the tests without.
    set(CMAKE_CXX_FLAGS_RELEASE "-O0 -g1")
    add_compile_options(-fsanitize=${QUENLIX_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${QUENLIX_SANITIZERS})
endif()

option(QUENLIX_FUZZ "Build the fuzzers of tests/fuzz, with clang's libFuzzer" OFF)
if(QUENLIX_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "The fuzzers need clang: configure with CC=clang CXX=clang++")
    endif()
    set(CMAKE_C_FLAGS_RELEASE "-O1 -g")
    set(CMAKE_CXX_FLAGS_RELEASE "-O1 -g")
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# GCC 12 reports -Wrestrict and -Wmaybe-uninitialized falsely inside std::string and std::optional.
set(QUENLIX_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Werror
                     -Wno-missing-field-initializers -Wno-restrict -Wno-maybe-uninitialized)
if(QUENLIX_FUZZ)
    # Only the GCC build holds warnings as errors: clang knows other ones.
    set(QUENLIX_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
endif()
