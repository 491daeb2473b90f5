// Opens the sheet: the main window reaches down into the dialogs.
#pragma once
#include "dialogs/sheet.h"
