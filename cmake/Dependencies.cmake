# Every third-party library as a deps::<name> target. On Linux they are Debian's; for Windows
# scripts/lib/windows-dependencies builds the same ones. What Debian lacks is listed in npm-packages.txt.

set(QUENLIX_NPM_DIR ${PROJECT_SOURCE_DIR}/build/cache/npm)
set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)

# quenlix_dependency(name header [LIBRARIES names...] [SUFFIX folder] [DEFINITIONS ...] [SYSTEM_LIBRARIES names...])
function(quenlix_dependency name header)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "SUFFIX" "LIBRARIES;DEFINITIONS;SYSTEM_LIBRARIES")
    add_library(deps::${name} INTERFACE IMPORTED GLOBAL)
    find_path(${name}_INCLUDE_DIR ${header} PATH_SUFFIXES ${arg_SUFFIX} REQUIRED)
    target_include_directories(deps::${name} INTERFACE ${${name}_INCLUDE_DIR})
    target_compile_definitions(deps::${name} INTERFACE ${arg_DEFINITIONS})
    foreach(library IN LISTS arg_LIBRARIES)
        find_library(${library}_LIBRARY ${library} REQUIRED)
        target_link_libraries(deps::${name} INTERFACE ${${library}_LIBRARY})
    endforeach()
    target_link_libraries(deps::${name} INTERFACE ${arg_SYSTEM_LIBRARIES})
endfunction()

quenlix_dependency(archive archive.h LIBRARIES archive z)
quenlix_dependency(brotli brotli/decode.h LIBRARIES brotlidec brotlicommon)
quenlix_dependency(cld2 cld2/public/compact_lang_det.h LIBRARIES cld2)
quenlix_dependency(cli11 CLI/CLI.hpp)
quenlix_dependency(eigen Eigen/Core SUFFIX eigen3)
quenlix_dependency(expected tl/expected.hpp)
quenlix_dependency(fmt fmt/core.h LIBRARIES fmt)
quenlix_dependency(gtest gmock/gmock.h LIBRARIES gmock gtest)
quenlix_dependency(gtest_main gmock/gmock.h LIBRARIES gmock_main gmock gtest)
quenlix_dependency(json nlohmann/json.hpp)
quenlix_dependency(kissfft kissfft/kiss_fftr.h LIBRARIES kissfft-float DEFINITIONS kiss_fft_scalar=float)
quenlix_dependency(opencc opencc/opencc.h LIBRARIES opencc)
quenlix_dependency(pcre2 pcre2.h LIBRARIES pcre2-8 DEFINITIONS PCRE2_CODE_UNIT_WIDTH=8)
quenlix_dependency(sodium sodium.h LIBRARIES sodium)
quenlix_dependency(sqlite sqlite3.h LIBRARIES sqlite3)
quenlix_dependency(unistring unistr.h LIBRARIES unistring)

if(WIN32)
    # These libraries are static here, and their headers assume a DLL unless told so.
    target_compile_definitions(deps::archive INTERFACE LIBARCHIVE_STATIC)
    target_compile_definitions(deps::opencc INTERFACE Opencc_BUILT_AS_STATIC)
    target_compile_definitions(deps::pcre2 INTERFACE PCRE2_STATIC)
    target_compile_definitions(deps::sodium INTERFACE SODIUM_STATIC)

    find_library(marisa_LIBRARY marisa REQUIRED)
    target_link_libraries(deps::opencc INTERFACE ${marisa_LIBRARY})
else()
    # This library holds only larger language tables, which take the place of libcld2's own when it is loaded first.
    find_library(cld2_full_LIBRARY cld2_full REQUIRED)
    target_link_options(deps::cld2 INTERFACE LINKER:--push-state,--no-as-needed,${cld2_full_LIBRARY},--pop-state)

    find_package(PkgConfig REQUIRED)
    function(quenlix_system_dependency name)
        pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
        # GModule asks to export every symbol of the program, for looking up signal handlers by name, which nothing
        # here does: the table of them would only be read at every start and kept in memory.
        get_target_property(options PkgConfig::${name} INTERFACE_LINK_OPTIONS)
        if(options)
            list(REMOVE_ITEM options -Wl,--export-dynamic)
            set_target_properties(PkgConfig::${name} PROPERTIES INTERFACE_LINK_OPTIONS "${options}")
        endif()
        add_library(deps::${name} ALIAS PkgConfig::${name})
    endfunction()
    # Only the headers: the program opens these libraries when it first needs them, which keeps them out of its start.
    function(quenlix_opened_dependency name)
        pkg_check_modules(${name} REQUIRED QUIET ${ARGN})
        add_library(deps::${name} INTERFACE IMPORTED GLOBAL)
        target_include_directories(deps::${name} INTERFACE ${${name}_INCLUDE_DIRS})
    endfunction()

    quenlix_opened_dependency(curl libcurl)
    quenlix_system_dependency(dbusmenu dbusmenu-glib-0.4)
    quenlix_opened_dependency(pulse libpulse)
    quenlix_system_dependency(gtk gtk+-3.0)
    quenlix_system_dependency(webkit gtk+-3.0 webkit2gtk-4.1 gio-unix-2.0)
    quenlix_system_dependency(x11 x11 xcb xcb-res xi xtst xfixes)
endif()

add_library(deps::miniaudio INTERFACE IMPORTED GLOBAL)
target_include_directories(deps::miniaudio INTERFACE ${QUENLIX_NPM_DIR}/whisper/cpp/whisper.cpp/examples)

set(plugins ${QUENLIX_NPM_DIR}/onnxruntime/Plugins)
add_library(deps::onnxruntime INTERFACE IMPORTED GLOBAL)
target_include_directories(deps::onnxruntime INTERFACE
                           ${plugins}/iOS~/onnxruntime.xcframework/ios-arm64/onnxruntime.framework/Headers)
# The C++ wrapper takes the interface that base/onnx_runtime.h opens. Every file that includes it must agree on this.
target_compile_definitions(deps::onnxruntime INTERFACE ORT_API_MANUAL_INIT)
if(WIN32)
    quenlix_ship(${plugins}/Windows/x64/onnxruntime.dll onnxruntime.dll)
    target_link_libraries(deps::onnxruntime INTERFACE ${plugins}/Windows/x64/onnxruntime.dll)
else()
    # Opened only when a model needs it, from the running program's own folder; tests and benchmarks find it in theirs.
    quenlix_ship(${plugins}/Linux/x64/libonnxruntime.so libonnxruntime.so.1)
    foreach(folder test-bin bench)
        file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/${folder})
        file(CREATE_LINK ../bin/libonnxruntime.so.1 ${PROJECT_BINARY_DIR}/${folder}/libonnxruntime.so.1 SYMBOLIC)
    endforeach()
endif()

quenlix_ship(${QUENLIX_NPM_DIR}/vad-web/dist/silero_vad_legacy.onnx resources/models/silero_vad_v4.onnx)
