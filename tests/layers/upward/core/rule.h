// A portable rule reaching up into the timing thread.
#pragma once
#include "alarm/timing.h"
