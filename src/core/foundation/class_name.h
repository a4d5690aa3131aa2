// A class's name as the code spells it, for error domains and log lines.
#pragma once

#include <QString>

#include <typeindex>

namespace lumora {

// Without namespaces: className(typeid(*this)) gives "QELIssueStorage".
QString className(std::type_index);

} // namespace lumora
