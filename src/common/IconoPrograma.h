#pragma once
// The program's icon, drawn here (no picture file ships with the program): the title bar of every
// window and the desktop's task list show it.
#include <QIcon>

QIcon iconoPrograma();
// Makes it the icon of every window of the running program.
void instalaIconoPrograma();
