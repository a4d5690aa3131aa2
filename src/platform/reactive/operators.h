// Signals with all of their operators. For source files; headers include signal.h or property.h.
#pragma once

#include "platform/reactive/operators/combining.h"
#include "platform/reactive/operators/effects.h"
#include "platform/reactive/operators/filtering.h"
#include "platform/reactive/operators/scheduling.h"
#include "platform/reactive/operators/sharing.h"
#include "platform/reactive/operators/transforming.h"
