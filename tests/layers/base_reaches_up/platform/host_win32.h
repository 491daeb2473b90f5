// The base asks a feature for something.
#pragma once
#include "dialogs/page_win32.h"
