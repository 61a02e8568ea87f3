#!/usr/bin/env bash
# The ground layers know nothing of what stands on them:
#   model/  includes only model/, and no QtWidgets header;
#   link/   includes only model/ and link/, and no QtWidgets header;
#   widgets/ includes only model/, link/ and widgets/;
#   stick/  includes only model/, link/, widgets/ and stick/: it knows no
#           subsystem;
#   remotes/ includes only model/, link/, widgets/, stick/, configs/ and
#           remotes/: the remote controls stand on the configurations;
#   sim/    includes none of the program's folders.
# Prints every offending file and include, and fails if there is one.
set -uo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"

PROGRAM_DIRS="model link widgets stick app configs remotes diagnostics update"
# Qt's widget classes, by header; anything from <QtWidgets/...> too.
WIDGETS='QtWidgets|QWidget|QDialog|QMainWindow|QMessageBox|QApplication|QLabel|QPushButton|QToolButton|QAbstractButton|QLineEdit|QSpinBox|QDoubleSpinBox|QComboBox|QCheckBox|QRadioButton|QTree[A-Za-z]*|QTable[A-Za-z]*|QList[A-Z][A-Za-z]*|QHeaderView|QLayout|QBoxLayout|QHBoxLayout|QVBoxLayout|QGridLayout|QFormLayout|QMenu|QMenuBar|QAction|QStatusBar|QSplitter|QFileDialog|QInputDialog|QProgressBar|QStyle[A-Za-z]*|QSystemTrayIcon|QScrollArea|QFrame|QGroupBox|QTabWidget|QTextEdit|QPlainTextEdit|QAbstractItemView|QItemDelegate|QStyledItemDelegate|QDesktopWidget|QShortcut|QToolBar|QDockWidget|QSlider|QCompleter'

status=0
fail() {
    echo "layering: $1: $2" >&2
    status=1
}

check() { # folder, allowed program folders (space separated), widgets allowed (0/1)
    local dir=$1 allowed=$2 widgets=$3 file line target top
    [ -d "$dir" ] || return 0
    while IFS= read -r -d '' file; do
        while IFS= read -r line; do
            if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
                target=${BASH_REMATCH[1]}
                top=${target%%/*}
                if [[ $target == ui_* ]]; then
                    fail "$file" "$line (a form)"
                elif [[ $target == */* ]] && [[ " $PROGRAM_DIRS " == *" $top "* ]] \
                     && [[ " $allowed " != *" $top "* ]]; then
                    fail "$file" "$line"
                fi
            elif [[ $widgets == 0 ]] && [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
                target=${BASH_REMATCH[1]}
                if [[ $target =~ ^($WIDGETS)$ ]] || [[ $target == QtWidgets/* ]]; then
                    fail "$file" "$line (a widget header)"
                fi
            fi
        done < "$file"
    done < <(find "$dir" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
}

check model "model" 0
check link "model link" 0
check widgets "model link widgets" 1
check stick "model link widgets stick" 1
check remotes "model link widgets stick configs remotes" 1
check sim "" 1

[ $status -eq 0 ] && echo "layering: model/, link/, widgets/, stick/, remotes/ and sim/ include nothing from above them"
exit $status
