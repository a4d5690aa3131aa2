# Everything comes from the system's packages; scripts/packages.txt lists them.

find_package(Qt6 6.4 REQUIRED COMPONENTS
    Core DBus Gui Multimedia Network Pdf PrintSupport Qml Quick Svg Test WebEngineQuick)
find_package(Qt6Keychain REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(spdlog REQUIRED)
find_package(tl-expected REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(httplib REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(minizip REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(protobuf_c REQUIRED IMPORTED_TARGET libprotobuf-c)
find_library(HYPHEN_LIBRARY hyphen REQUIRED)
