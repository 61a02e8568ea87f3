#!/usr/bin/env bash
# Each folder includes only what stands below it:
#   model/       model/; no QtWidgets header
#   link/        model/, link/; no QtWidgets header
#   widgets/     model/, link/, widgets/
#   stick/       model/, link/, widgets/, stick/ (it knows no subsystem)
#   configs/     the above and configs/
#   remotes/     the above and remotes/         } each stands on configs/
#   diagnostics/ the above and diagnostics/     } and on no other
#   update/      the above and update/          } subsystem
#   app/         everything
#   sim/         none of the program's folders
# Only app/ includes the main window's form (ui_mainwindow.h); the folders
# below it include no form at all.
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

check() { # folder, allowed program folders (space separated), widgets allowed (0/1), own forms allowed (0/1)
    local dir=$1 allowed=$2 widgets=$3 forms=${4:-0} file line target top
    [ -d "$dir" ] || return 0
    while IFS= read -r -d '' file; do
        while IFS= read -r line; do
            if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
                target=${BASH_REMATCH[1]}
                top=${target%%/*}
                if [[ $target == ui_* ]] && [[ $forms == 0 || $target == ui_mainwindow.h ]]; then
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

BASE="model link widgets stick"
check model "model" 0
check link "model link" 0
check widgets "model link widgets" 1
check stick "$BASE" 1
check configs "$BASE configs" 1 1
check remotes "$BASE configs remotes" 1 1
check diagnostics "$BASE configs diagnostics" 1 1
check update "$BASE configs update" 1 1
check sim "" 1

# No MainWindow function is defined outside app/.
while IFS= read -r hit; do
    fail "$hit" "defines a MainWindow function"
done < <(grep -rnE '(^|[^A-Za-z_])MainWindow::' $BASE configs remotes diagnostics update sim \
             --include='*.cpp' --include='*.h' 2>/dev/null | grep -v 'Ui::MainWindow' | cut -d: -f1,2)

[ $status -eq 0 ] && echo "layering: every folder includes only what stands below it"
exit $status
