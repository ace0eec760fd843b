#pragma once

// What the measurement-report area offers the rest of the program without its window headers.

// Registers the report editor frmAutos2 with the window registry; the program calls it once at
// start-up.
void registerReportsWindows();
