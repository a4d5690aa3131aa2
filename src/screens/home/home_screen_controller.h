// The start page: lays out, in rows, the views that the publisher's description names, and opens what is tapped.
#pragma once

#include "ui/navigation/view_controller.h"

namespace lumora {

class QELHomeScreenController final : public QELViewController {};

} // namespace lumora
