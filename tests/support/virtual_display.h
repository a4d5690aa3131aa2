// An X server of the test's own. It becomes this process's DISPLAY, and ends when the process does.
#pragma once

namespace lumora {

class VirtualDisplay {
public:
    VirtualDisplay();
};

} // namespace lumora
