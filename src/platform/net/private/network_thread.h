// The thread on which every socket of the HTTP client and of the log server lives.
#pragma once

#include <functional>

class QObject;

namespace lumora {

// Runs the work there, in the order of the calls. The thread starts on first use and ends with the application
// object; work that comes after that is dropped, and the answer is then false.
bool onNetworkThread(std::function<void()>);

// The same, but returns when the work is done. Never call it from the network thread.
bool onNetworkThreadAndWait(const std::function<void()>&);

// The parent for objects that must be deleted before the thread ends. Only for use on that thread.
QObject* networkThreadOwner();

} // namespace lumora
