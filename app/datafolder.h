#pragma once
// Where the program's translations (language/) and manuals (manual/) are:
// beside the program when it runs from its build tree, else in the folder
// the installation keeps them in, named at build time relative to the
// program's own (/usr/lib/portivo -> /usr/share/portivo), so that an
// installation moved below another prefix still finds them.

#include <QString>

QString program_data_folder();
