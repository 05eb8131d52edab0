#pragma once
// Completing the taxpayer's F22 DBF folder from the installation's blank set.

// Copies into gCarpetaDatosF22 every file of the blank set (gCarpetaDatosF22 + "..\..\..\NEW\FORM2209")
// that the folder lacks. A file already there, whatever the letter case of its name, is never
// replaced: the folder holds the taxpayer's own tables. An empty blank-set folder copies nothing.
// False when the F22 folder is not set, the blank set's folder is missing or a copy fails.
bool CopiaTablasVaciasF22();
