# Shared by run.sh and test.sh: install what is missing, then build.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
JOBS=$(nproc 2>/dev/null || echo 4)

PACKAGES="qtbase5-dev libqt5sql5-sqlite libqt5serialport5-dev libqwt-qt5-dev \
qttools5-dev qttools5-dev-tools qttranslations5-l10n libxcb1-dev cmake g++ ninja-build \
fonts-dejavu-core clang libclang-rt-14-dev poppler-utils desktop-file-utils shared-mime-info \
xvfb openbox xdotool x11-utils"

install_missing() {
    local missing=""
    for p in $PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    echo "Installing:$missing"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

# build DIR [extra cmake args...]
build() {
    local dir="$ROOT/$1"; shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
    fi
    cmake --build "$dir" -j "$JOBS"
}
