# whisper.cpp and ggml, compiled straight from their sources: their own build offers either one kind of processor or
# fourteen, and we want two. The processor-specific code is in modules, of which the library loads the best that fits.

set(whisper ${QUENLIX_NPM_DIR}/whisper/cpp/whisper.cpp)
set(ggml ${whisper}/ggml/src)

set(ggml_definitions NDEBUG _GNU_SOURCE GGML_SCHED_MAX_COPIES=4 GGML_VERSION="0.15.1" GGML_COMMIT="unknown"
                     WHISPER_VERSION="1.9.1")
add_library(ggml_options INTERFACE)
target_include_directories(ggml_options INTERFACE ${whisper}/include ${ggml}/../include ${ggml} ${ggml}/ggml-cpu)
target_compile_definitions(ggml_options INTERFACE ${ggml_definitions} GGML_BACKEND_DL)
# ggml computes sizes by adding offsets to null pointers.
target_compile_options(ggml_options INTERFACE -O3 -w -fno-sanitize=undefined)
target_link_libraries(ggml_options INTERFACE Threads::Threads ${CMAKE_DL_LIBS})
if(WIN32)
    # MinGW's headers lack the power-throttling types that ggml uses for newer versions of Windows.
    target_compile_options(ggml_options INTERFACE -U_WIN32_WINNT -D_WIN32_WINNT=0x0601 -UUNICODE -U_UNICODE)
endif()

# Puts a shared library or module beside the program, where it also finds the others.
function(vocalith_ship target)
    set_target_properties(${target} PROPERTIES BUILD_RPATH_USE_ORIGIN ON
                          LIBRARY_OUTPUT_DIRECTORY ${QUENLIX_BIN_DIR} RUNTIME_OUTPUT_DIRECTORY ${QUENLIX_BIN_DIR})
    # What it takes from static libraries, MinGW's runtime among them, stays its own.
    target_link_options(${target} PRIVATE LINKER:--exclude-libs,ALL LINKER:--as-needed)
    if(WIN32)
        set_target_properties(${target} PROPERTIES PREFIX "")
    endif()
endfunction()

set(ggml_sources ggml.c ggml-alloc.c ggml-backend.cpp ggml-backend-meta.cpp ggml-quants.c ggml-threading.cpp)
list(TRANSFORM ggml_sources PREPEND ${ggml}/)
add_library(vocalith-ggml SHARED ${ggml_sources})
target_link_libraries(vocalith-ggml PRIVATE ggml_options)
vocalith_ship(vocalith-ggml)

# whisper(name source): the library of whisper.cpp, compiled from that copy of its main source.
function(whisper name source)
    add_library(${name} STATIC ${source} ${ggml}/ggml-backend-dl.cpp ${ggml}/ggml-backend-reg.cpp)
    target_include_directories(${name} PRIVATE ${whisper}/src)
    target_include_directories(${name} SYSTEM INTERFACE ${whisper}/include ${ggml}/../include)
    target_link_libraries(${name} PUBLIC vocalith-ggml PRIVATE ggml_options)
endfunction()

# Ours carries three patches, each of which says what it changes and why; each applies to what the one before gives,
# and the third to the header too.
set(patches ${CMAKE_CURRENT_SOURCE_DIR}/whisper-detection.patch ${CMAKE_CURRENT_SOURCE_DIR}/whisper-abort.patch
            ${CMAKE_CURRENT_SOURCE_DIR}/whisper-threads.patch)
set(patched_tree ${CMAKE_CURRENT_BINARY_DIR}/whisper)
set(patched ${patched_tree}/src/whisper.cpp)
add_custom_command(OUTPUT ${patched} ${patched_tree}/include/whisper.h
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${patched_tree}/src ${patched_tree}/include
                   COMMAND ${CMAKE_COMMAND} -E copy ${whisper}/include/whisper.h ${patched_tree}/include/whisper.h
                   COMMAND patch --quiet --batch --reject-file=- --output=${patched}.detection
                           ${whisper}/src/whisper.cpp ${CMAKE_CURRENT_SOURCE_DIR}/whisper-detection.patch
                   COMMAND patch --quiet --batch --reject-file=- --output=${patched}
                           ${patched}.detection ${CMAKE_CURRENT_SOURCE_DIR}/whisper-abort.patch
                   COMMAND patch --quiet --batch --reject-file=- --directory=${patched_tree} --strip=1
                           --input=${CMAKE_CURRENT_SOURCE_DIR}/whisper-threads.patch
                   DEPENDS ${whisper}/src/whisper.cpp ${whisper}/include/whisper.h ${patches})
whisper(whisper ${patched})
# Before the header as released, for the library and for the source itself.
target_include_directories(whisper BEFORE PUBLIC ${patched_tree}/include)
# As released, for measuring ours against it.
whisper(whisper_release ${whisper}/src/whisper.cpp)
set_target_properties(whisper_release PROPERTIES EXCLUDE_FROM_ALL ON)

# The graphs' threads spin for each other as long as their threadpool says, and then sleep; the patch says why.
set(patched_cpu ${CMAKE_CURRENT_BINARY_DIR}/ggml-cpu.c)
add_custom_command(OUTPUT ${patched_cpu}
                   COMMAND patch --quiet --batch --reject-file=- --output=${patched_cpu}
                           ${ggml}/ggml-cpu/ggml-cpu.c ${CMAKE_CURRENT_SOURCE_DIR}/ggml-threads.patch
                   DEPENDS ${ggml}/ggml-cpu/ggml-cpu.c ${CMAKE_CURRENT_SOURCE_DIR}/ggml-threads.patch)

# The processor's code, less ggml-cpu.c, of which the library takes the patched copy.
set(ggml_cpu_sources binary-ops.cpp ggml-cpu.cpp ops.cpp quants.c traits.cpp unary-ops.cpp vec.cpp arch/x86/quants.c
                     llamafile/sgemm.cpp)
list(TRANSFORM ggml_cpu_sources PREPEND ${ggml}/ggml-cpu/)
set(avx2_instruction_sets SSE42 AVX AVX2 BMI2 F16C FMA)

# instruction_sets(definitions flags [instruction sets, as ggml spells them...]): ggml's definitions and the compiler's
# flags for them.
function(instruction_sets definitions flags)
    list(TRANSFORM ARGN PREPEND GGML_ OUTPUT_VARIABLE named)
    string(TOLOWER "${ARGN}" lowered)
    list(TRANSFORM lowered REPLACE sse42 sse4.2)
    list(TRANSFORM lowered PREPEND -m)
    set(${definitions} ${named} PARENT_SCOPE)
    set(${flags} ${lowered} PARENT_SCOPE)
endfunction()

# vocalith_cpu_module(name [instruction sets, as ggml spells them...])
function(vocalith_cpu_module name)
    set(sources ${ggml_cpu_sources} ${patched_cpu})
    instruction_sets(definitions flags ${ARGN})

    # The question whether the processor fits must run on every processor, so it is compiled without the flags.
    add_library(${name}-probe OBJECT ${ggml}/ggml-cpu/arch/x86/cpu-feats.cpp)
    target_compile_definitions(${name}-probe PRIVATE ${definitions})
    target_link_libraries(${name}-probe PRIVATE ggml_options)

    add_library(${name} MODULE ${sources} $<TARGET_OBJECTS:${name}-probe>)
    target_compile_definitions(${name} PRIVATE GGML_USE_LLAMAFILE)
    # With a sanitizer in the inner loops, a transcription would take minutes.
    target_compile_options(${name} PRIVATE ${flags} -fno-sanitize=all)
    if(WIN32)
        # GCC cannot align the Windows stack for 32-byte vectors, yet stores them there with aligned moves.
        target_compile_options(${name} PRIVATE -Wa,-muse-unaligned-vector-move)
    endif()
    target_link_libraries(${name} PRIVATE ggml_options vocalith-ggml)
    set_target_properties(${name} PROPERTIES PREFIX "")
    vocalith_ship(${name})
    add_dependencies(whisper ${name})
endfunction()

vocalith_cpu_module(vocalith-cpu-baseline)
vocalith_cpu_module(vocalith-cpu-avx2 ${avx2_instruction_sets})

# whisper.cpp as its own build makes it by default, with ggml's threads from OpenMP and no modules, for the benchmark
# of a busy machine alone: a build without OpenMP's runtime (clang's comes in a package of its own) leaves both out.
if(NOT WIN32)
    find_package(OpenMP COMPONENTS C CXX)
endif()
if(OpenMP_C_FOUND AND OpenMP_CXX_FOUND)
    instruction_sets(avx2_definitions avx2_flags ${avx2_instruction_sets})
    add_executable(whisper_default_build ${PROJECT_SOURCE_DIR}/bench/support/whisper_default_build.cpp
                                         ${whisper}/src/whisper.cpp ${ggml_sources} ${ggml}/ggml-backend-dl.cpp
                                         ${ggml}/ggml-backend-reg.cpp ${ggml_cpu_sources} ${ggml}/ggml-cpu/ggml-cpu.c)
    target_include_directories(whisper_default_build PRIVATE ${whisper}/include ${ggml}/../include ${ggml}
                                                             ${ggml}/ggml-cpu ${whisper}/src)
    target_compile_definitions(whisper_default_build PRIVATE ${ggml_definitions} ${avx2_definitions} GGML_USE_CPU
                                                             GGML_USE_OPENMP GGML_USE_LLAMAFILE)
    target_compile_options(whisper_default_build PRIVATE -O3 -w -fno-sanitize=all ${avx2_flags})
    target_link_libraries(whisper_default_build PRIVATE OpenMP::OpenMP_C OpenMP::OpenMP_CXX Threads::Threads
                                                        ${CMAKE_DL_LIBS} vocalith_processors)
    set_target_properties(whisper_default_build PROPERTIES EXCLUDE_FROM_ALL ON RUNTIME_OUTPUT_DIRECTORY
                                                           ${PROJECT_BINARY_DIR}/bench)
endif()
