// Connects the services to the folders below them, which cannot name them.
#pragma once

namespace lumora {

// Makes the offline service the delegate of both download sessions, and has the services follow a deletion of all
// content. Call it at launch; further calls do nothing.
void setUpServices();

} // namespace lumora
