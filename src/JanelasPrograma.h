#pragma once

// Registers the windows of every area with the window registry, and the PDF writer's print
// target, as the program does at start-up. The layout check calls the same function, so that a
// window an area registers is checked from the day it is registered.
void registerProgramWindows();
