#pragma once

// Registers the planning windows with the window registry.
void registerPlanningWindows();
