#pragma once
// Makes the page forms of this build known to the main window's section selector: pages 1 to 3, the
// page of sole taxes and box 2 (sections 1, 2, 3, 5 and 8). The start-up calls it once, before the
// selector is filled.
namespace pages {
void registrarSecciones();
}
