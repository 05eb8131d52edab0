#pragma once
// The base of the sole tax of art. 21 first paragraph (code 113).

// Stores code 113. Not computed in this build yet: it stores nothing, and code 113 keeps what the
// worksheets stored.
void CalculaImpuestoUnicoArt21();
