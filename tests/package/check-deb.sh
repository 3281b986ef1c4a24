#!/usr/bin/env bash
# Builds the Debian package from a release build folder, unpacks it into a temporary
# folder and runs the unpacked game: it must find its installed assets by itself.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$build"
if ! cpack -G DEB -B "$work/out" > "$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
deb=$(ls "$work"/out/velmora_*_*.deb)
echo "built $(basename "$deb")"
info=$(dpkg-deb -I "$deb")
for dep in libsdl2 libbullet fonts-dejavu-core; do
  grep -q "Depends:.*$dep" <<<"$info" || { echo "the package does not depend on $dep"; echo "$info"; exit 1; }
done
files=$(dpkg-deb -c "$deb")
for path in ./usr/games/velmora ./usr/lib/velmora/velmora-window.so ./usr/share/velmora/assets/scenes/Bootstrap.json \
            ./usr/share/applications/velmora.desktop ./usr/share/icons/hicolor/512x512/apps/velmora.png; do
  grep -q " $path\$" <<<"$files" || { echo "the package lacks $path"; exit 1; }
done
dpkg-deb -x "$deb" "$work/root"
# The icon fills a 512x512 square: the PNG header's width and height.
size=$(od -An -tu1 -j16 -N8 "$work/root/usr/share/icons/hicolor/512x512/apps/velmora.png" | tr -s ' ')
[[ "$size" == " 0 0 2 0 0 0 2 0" ]] || { echo "the icon is not 512x512 (header bytes:$size)"; exit 1; }
game="$work/root/usr/games/velmora"
mkdir -p "$work/home"
env -u VELMORA_ASSETS -u VELMORA_DATA_DIR -u XDG_DATA_HOME HOME="$work/home" "$game" validate
env -u VELMORA_ASSETS -u VELMORA_DATA_DIR -u XDG_DATA_HOME HOME="$work/home" \
  "$game" run --headless --frames 60 --report "$work/report.json"
grep -q '"errors": \[\]' "$work/report.json" || { cat "$work/report.json"; exit 1; }
# What draws is in the window module: the program itself must not pull SDL or OpenGL in.
if readelf -d "$game" | grep -E 'NEEDED.*(SDL|epoxy|GL)'; then
  echo "the program links what only the window module should"; exit 1
fi
env -u VELMORA_ASSETS -u VELMORA_DATA_DIR -u XDG_DATA_HOME HOME="$work/home" SDL_VIDEODRIVER=offscreen \
  "$game" screenshot --scene Icon --size 64x64 --frames 2 --out "$work/shot.png"
[[ -s "$work/shot.png" ]] || { echo "the unpacked game wrote no screenshot"; exit 1; }
echo "the unpacked game validates its assets, runs and draws"
