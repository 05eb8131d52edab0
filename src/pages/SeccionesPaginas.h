#pragma once
// Makes the page forms of this build known to the main window's section selector: pages 1 to 3, the
// page of sole taxes, box 2 and the box forms of boxes 3, 9, 10 and 11 (sections 1, 2, 3, 5, 8, 9, 13, 14
// and 15). The start-up calls it once, before the selector is filled.
namespace pages {
void registrarSecciones();
}
