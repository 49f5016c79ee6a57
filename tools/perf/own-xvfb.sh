# Sourced by the scripts that run the game in a window of their own (perf.sh, hot-functions.sh).
# own_world [LOG]: a folder `work` of its own (gone at exit), an Xvfb of its own (its output in
# LOG, else in work) and the game's surroundings; returns 2 when it cannot.
own_world() {
  command -v Xvfb > /dev/null || { echo "$(basename "$0"): needs Xvfb (package xvfb)" >&2; return 2; }
  work=$(mktemp -d)
  trap own_world_end EXIT
  own_xvfb "${1:-$work/xvfb.log}" || return 2
  own_game_env "$work"
}
own_world_end() {
  own_xvfb_stop
  rm -rf "$work"
}

# own_xvfb LOG: starts an Xvfb on a display number nobody uses (other people's Xvfbs may run on
# this machine), sets `disp` and `xvfb` (its pid) and waits until it takes connections; returns 2
# when it cannot.
own_xvfb() {
  disp=""
  local n
  for n in $(seq 150 250); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then disp=$n; break; fi
  done
  [ -n "$disp" ] || { echo "$(basename "$0"): no free X display number" >&2; return 2; }
  Xvfb ":$disp" -screen 0 1280x1024x24 -nolisten tcp > "$1" 2>&1 &
  xvfb=$!
  for _ in $(seq 200); do [ -e "/tmp/.X11-unix/X$disp" ] && break; sleep 0.02; done
  [ -e "/tmp/.X11-unix/X$disp" ] || { echo "$(basename "$0"): Xvfb did not start (see $1)" >&2; return 2; }
  sleep 0.3
}
own_xvfb_stop() {
  [ -n "${xvfb:-}" ] || return 0
  kill "$xvfb" 2> /dev/null || true
  wait "$xvfb" 2> /dev/null || true
}

# The game as a player's machine would run it there: SDL's pure software renderer, no sound
# device, and a home and folders of its own under WORK so nothing of the user's is read.
own_game_env() {
  export DISPLAY=":$disp" SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy
  export HOME=$1/home XDG_CACHE_HOME=$1/cache XDG_DATA_HOME=$1/data XDG_CONFIG_HOME=$1/config
  mkdir -p "$HOME"
}
