#pragma once
// File search existence test (module FileExist).
#include <QString>

// True when a search on the path (wildcards "*" and "?" allowed in its last part) finds at least
// one entry, file or folder.
bool ExisteArchivo(const QString& path);
