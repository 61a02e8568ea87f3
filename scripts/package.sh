#!/usr/bin/env bash
# Builds the Debian package of the committed state (HEAD, so that nothing
# uncommitted slips in): a copy of it in a fresh folder, a Release build of
# the program there, CPack's DEB generator with dependencies from
# dpkg-shlibdeps, then lintian and desktop-file-validate on the result.
# Leaves build-package/portivo_<version>_<architecture>.deb; two builds of
# one commit give the same bytes.
#
#   DEBFULLNAME and DEBEMAIL, when both are set, name the maintainer.
#   JOBS sets the parallel jobs (default: every core).
jobs_wanted=${JOBS:-}
source "$(dirname "$0")/common.sh"
JOBS=${jobs_wanted:-$JOBS}
PACKAGES="$PACKAGES git dpkg-dev lintian desktop-file-utils"
install_missing

OUT="$ROOT/build-package"
# A fixed place, emptied each time: the same paths let ccache reuse its work.
WORK="$OUT/work"
rm -rf "$WORK"
mkdir -p "$WORK/src"
trap 'rm -rf "$WORK"' EXIT

if [ -n "$(git -C "$ROOT" status --porcelain)" ]; then
    echo "Note: uncommitted changes are not in the package (it is built from HEAD)."
fi
git -C "$ROOT" archive --format=tar HEAD | tar -x -C "$WORK/src"

# The changelog's newest entry is the package's version.
version=$(sed -n 's/.*QStringLiteral("\([^"]*\)").*/\1/p' "$WORK/src/model/programversion.cpp" | head -n 1)
logged=$(sed -n '1s/^portivo (\([^)]*\)).*/\1/p' "$WORK/src/packaging/changelog.in")
if [ -z "$version" ] || [ "$version" != "$logged" ]; then
    echo "packaging/changelog.in names version '$logged', the program '$version': add an entry first." >&2
    exit 1
fi

# Debian's hardening flags, all of them; dates from the commit, for the same
# bytes each time: the package's files and the manuals' creation date.
eval "$(cd "$WORK/src" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CXXFLAGS="$CXXFLAGS $CPPFLAGS"
SOURCE_DATE_EPOCH=$(git -C "$ROOT" log -1 --format=%ct HEAD)
export SOURCE_DATE_EPOCH
args=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF)
if command -v ccache >/dev/null; then
    args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [ -n "${DEBFULLNAME:-}" ] && [ -n "${DEBEMAIL:-}" ]; then
    args+=("-DPORTIVO_PACKAGE_MAINTAINER=$DEBFULLNAME <$DEBEMAIL>")
fi
cmake -S "$WORK/src" -B "$WORK/build" "${args[@]}" >/dev/null
cmake --build "$WORK/build" -j "$JOBS"
(cd "$WORK/build" && cpack -G DEB)

deb=$(cd "$WORK/build" && ls portivo_*.deb)
rm -f "$OUT"/portivo_*.deb

# CPack counts a linked file's size at the link's target (the program twice,
# through /usr/bin); Installed-Size is what dpkg-gencontrol would state: each
# file and link in KiB rounded up, 1 for each folder. The package is made
# again with it, its dates and owners as before.
dpkg-deb -R "$WORK/build/$deb" "$WORK/raw"
size=$(cd "$WORK/raw" && find . -path ./DEBIAN -prune -o -printf '%y %s\n' |
    awk '{ s += ($1 == "f" || $1 == "l") ? int(($2 + 1023) / 1024) : 1 } END { print s }')
sed -i "s/^Installed-Size: .*/Installed-Size: $size/" "$WORK/raw/DEBIAN/control"
dpkg-deb --root-owner-group -Zxz --build "$WORK/raw" "$OUT/$deb" >/dev/null
deb="$OUT/$deb"

dpkg-deb -x "$deb" "$WORK/unpacked"
desktop-file-validate "$WORK/unpacked/usr/share/applications/portivo.desktop"
# Fails on any error; warnings are shown.
lintian --info "$deb"
echo "Package: $deb"
dpkg-deb --field "$deb" Depends Recommends Suggests
