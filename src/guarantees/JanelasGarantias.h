#pragma once

// The guarantee windows, opened by name: the works list, the guarantee list and the entities (a
// new one at every use), and the guarantee editor the site record and the list open.
void registerGuaranteeWindows();
