#!/usr/bin/env bash
# Builds the libraries of the web build from Debian's source packages with Debian's
# emscripten: SDL2 (video, events, audio, timers and gamepads only), Bullet (the collision,
# dynamics and math libraries, each compiled as its one-file amalgamation) and the overlay's
# immediate-mode UI. Nothing else is downloaded. Output: {include,lib} in $VELMORA_WEB_DEPS,
# by default the user's cache folder (~/.cache/velmora/web-deps), shared by every clone; a
# stamp naming emscripten's and the packages' versions skips the work when it is done.
set -euo pipefail
cd "$(dirname "$0")/.."
root=${VELMORA_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora/web-deps}
mkdir -p "$root"
root=$(cd "$root" && pwd)
# One build at a time in the shared folder; the others wait for it and find it done.
exec 9>"$root/.lock"
flock 9
src=$root/src
packages=(libsdl2 bullet imgui)
stamp="emscripten $(emcc -dumpversion) flags-2"
for p in "${packages[@]}"; do stamp+=" $p=$(apt-cache showsrc "$p" 2>/dev/null | sed -n 's/^Version: //p' | head -1)"; done
if [ -f "$root/stamp" ] && [ "$(cat "$root/stamp")" = "$stamp" ]; then
  exit 0
fi
rm -rf "$root/include" "$root/lib" "$root/sdl2-build"
mkdir -p "$src" "$root/include" "$root/lib"

# Debian's source packages, unpacked without their packaging patches (none matter here).
cd "$src"
for p in "${packages[@]}"; do
  if ! compgen -G "${p}_*.orig.tar.*" >/dev/null; then
    apt-get source -q --download-only "$p" >/dev/null 2>"$root/apt-source.log" || {
      cat "$root/apt-source.log" >&2
      echo "cannot fetch Debian's source package $p: scripts/setup.sh adds the deb-src entry it needs" >&2
      exit 1
    }
  fi
  for tarball in "${p}"_*.orig.tar.*; do
    [ -f "$tarball.unpacked" ] || { tar xf "$tarball" && touch "$tarball.unpacked"; }
  done
done
sdl=$(ls -d "$src"/SDL2-*/ | head -1)
bullet=$(ls -d "$src"/bullet3-*/ | head -1)
imgui=$(ls -d "$src"/imgui-*/ | head -1)

jobs=$(nproc)
flags="-O2"

# SDL2 through its own CMake build and emscripten backends; the subsystems the game does
# not use stay out (no threads: the page has one).
emcmake cmake -S "$sdl" -B "$root/sdl2-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS_RELEASE="$flags" -DCMAKE_INSTALL_PREFIX="$root" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_RENDER=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF \
  -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_LOADSO=OFF \
  -DSDL_FILESYSTEM=OFF -DSDL_CPUINFO=ON -DSDL_OFFSCREEN=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF \
  -DSDL_DUMMYVIDEO=OFF >"$root/sdl2.log" 2>&1 &&
  cmake --build "$root/sdl2-build" -j "$jobs" >>"$root/sdl2.log" 2>&1 &&
  cmake --install "$root/sdl2-build" >>"$root/sdl2.log" 2>&1 ||
  { tail -40 "$root/sdl2.log" >&2; echo "SDL2 did not build for the web (all of it in $root/sdl2.log)" >&2; exit 1; }

# Bullet: the amalgamated sources of the three libraries the game links.
mkdir -p "$root/include/bullet" "$root/obj"
(cd "$bullet/src" && find LinearMath BulletCollision BulletDynamics -name '*.h' -print0 |
  xargs -0 -I{} install -D -m644 {} "$root/include/bullet/{}")
cp "$bullet"/src/btBulletCollisionCommon.h "$bullet"/src/btBulletDynamicsCommon.h "$root/include/bullet/"
objs=()
pids=()
for unit in btLinearMathAll btBulletCollisionAll btBulletDynamicsAll; do
  em++ $flags -I"$bullet/src" -DBT_NO_PROFILE -Wno-macro-redefined -c "$bullet/src/$unit.cpp" -o "$root/obj/$unit.o" &
  pids+=($!)
  objs+=("$root/obj/$unit.o")
done

# The overlay's UI with its SDL2 and OpenGL ES 3 back ends.
mkdir -p "$root/include/imgui/backends"
cp "$imgui"/*.h "$root/include/imgui/"
cp "$imgui"/backends/imgui_impl_sdl.h "$imgui"/backends/imgui_impl_opengl3.h \
   "$imgui"/backends/imgui_impl_opengl3_loader.h "$root/include/imgui/backends/"
imguiObjs=()
for unit in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
  out="$root/obj/imgui_$(basename "$unit").o"
  em++ $flags -I"$imgui" -I"$root/include/SDL2" -DIMGUI_IMPL_OPENGL_ES3 -c "$imgui/$unit.cpp" -o "$out" &
  pids+=($!)
  imguiObjs+=("$out")
done
for pid in "${pids[@]}"; do
  wait "$pid" || { echo "a library source did not compile for the web (above)" >&2; exit 1; }
done
emar rcs "$root/lib/libbullet.a" "${objs[@]}"
emar rcs "$root/lib/libimgui.a" "${imguiObjs[@]}"
rm -rf "$root/obj"
echo "$stamp" > "$root/stamp"
echo "web libraries (SDL2, Bullet, the overlay's UI) ready in $root"
