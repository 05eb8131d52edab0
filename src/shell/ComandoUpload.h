#pragma once
class QWidget;

// The main window's upload command ("&Generación archivo de upload para S.I.I. "): recalculates and
// checks the return, prepares the send folder, fills the filing state and shows the filing dialog
// over owner (the main window; nullptr for none); when the dialog was closed with "Cerrar" after a
// stamped generation, copies the upload file into the send folder as {rut8}.txt, replacing an older copy.
void Generar_Click(QWidget* owner);
