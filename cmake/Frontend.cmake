# Builds the pages and compiles them into a target, as `quenlix::embedded::page_assets()`.
function(quenlix_embed_frontend target)
    set(frontend ${PROJECT_SOURCE_DIR}/frontend)
    set(installed ${frontend}/node_modules/.package-lock.json)
    add_custom_command(OUTPUT ${installed}
                       COMMAND npm ci --silent --ignore-scripts --no-audit --no-fund
                       DEPENDS ${frontend}/package-lock.json
                       WORKING_DIRECTORY ${frontend}
                       COMMENT "Installing the front end's packages")

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${frontend}/src/* ${frontend}/content/* ${frontend}/public/*)
    set(pages ${PROJECT_BINARY_DIR}/frontend)
    set(stem ${CMAKE_CURRENT_BINARY_DIR}/${target}_generated/embedded/page_assets)
    add_custom_command(OUTPUT ${stem}.h ${stem}.cpp
                       COMMAND npm run --silent build -- --logLevel error --outDir ${pages}
                       COMMAND ${QUENLIX_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/embed.py assets ${stem} ${pages}
                       DEPENDS ${installed} ${sources} ${frontend}/index.html ${frontend}/vite.config.ts
                               ${PROJECT_SOURCE_DIR}/VERSION ${PROJECT_SOURCE_DIR}/src/post_process/translitData.json
                       WORKING_DIRECTORY ${frontend}
                       COMMENT "Building the pages")
    target_sources(${target} PRIVATE ${stem}.h ${stem}.cpp)
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}_generated)
endfunction()
