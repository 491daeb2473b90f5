// And back up: the dialogs reach into the main window.
#pragma once
#include "core/core.h"
#include "mainwindow/window.h"
