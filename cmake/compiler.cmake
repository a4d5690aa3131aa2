# Language level, warnings, sanitizers, and the tools that keep builds quick.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Every program lies in bin/, so that all of them find the resources in ../share/lumora.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# These are global because a precompiled header can only be shared between targets that agree on them.
add_compile_options(-fPIC -pthread -Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off)
add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
add_compile_definitions(QT_NO_KEYWORDS)
# Unless segments start on a page of their own, mold 1.10 now and then lets the read-only-after-relocation range begin
# in an unmapped page, and the program does not load.
add_link_options(-pthread -fuse-ld=mold -Wl,-z,separate-loadable-segments)

if(LUMORA_SANITIZERS)
    add_compile_options(-fsanitize=${LUMORA_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${LUMORA_SANITIZERS})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_DEPEND=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
