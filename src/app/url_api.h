// The commands that can be written as addresses. They come from pages, from pushes and from other programs.
#pragma once

#include <QString>

namespace lumora {

class QELURLAPI final {
public:
    QELURLAPI() = delete;

    // Adds the commands to the global route table, and lets web content reach them. Once, at launch.
    static void setupRoutes();
    // Whether the address names a command. One with an unsafe id or address is logged and does nothing.
    static bool routeURL(const QString& url);
};

} // namespace lumora
