// One function for each kind of input that the app does not control. Whatever the bytes, it must return: it throws when
// a promise is broken, and the sanitizers see to the rest. Each has its inputs in tests/fuzz/corpus/<name>.
#pragma once

#include <QByteArray>

#include <map>
#include <string>

namespace lumora {

using FuzzTarget = void (*)(const QByteArray& input);

// By name. They need an application object and a home folder that may be emptied.
const std::map<std::string, FuzzTarget>& fuzzTargets();

} // namespace lumora
