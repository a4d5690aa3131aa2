// How the heap gives memory back to the system.
#pragma once

namespace lumora {

// Gives every large buffer, such as a page's picture, a mapping of its own, which goes back to the system as soon as
// the buffer is freed. For main(), before any thread is started.
void mapLargeBuffersApart();

} // namespace lumora
