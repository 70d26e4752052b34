#!/usr/bin/env bash
# Installs every Debian package csv2avi needs to build, run and test. Safe to run again.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config libgtest-dev
  # the command line: argument parsing, and its texts in the user's language
  libcli11-dev gettext
  # the style files (TOML), read with toml++ as a header-only library
  libtomlplusplus-dev
  # drawing and text on Linux
  libcairo2-dev libpango1.0-dev libfontconfig-dev fonts-ipafont-gothic fonts-noto-cjk
  # the desktop window on Linux, and the check of its applications menu entry
  libgtk-3-dev desktop-file-utils
  # locale tests need a decimal-comma locale
  locales
  # the encoded formats (ProRes, QuickTime Animation, Ut Video, PNG, VP9) on Linux
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev
  # independent AVI readers for the tests
  ffmpeg mediainfo
  # the editors' tests: MLT's melt (Kdenlive's and Shotcut's engine) with the transitions they
  # lay video tracks over each other with (frei0r's cairoblend among them), and GStreamer's
  # compositor with the decoders of our formats (VP9's alpha needs plugins-bad, ProRes libav)
  melt frei0r-plugins gstreamer1.0-tools gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-plugins-bad gstreamer1.0-libav
  # the benchmark: GNU time for peak memory, bc for arithmetic
  time bc
  # fuzzing and the sanitizer builds: clang, and the runtimes of libFuzzer and the sanitizers
  # (clang only recommends them, and recommendations are not installed here)
  clang libclang-rt-dev
  # the Windows program: cross compiler (the posix thread model has std::thread), resources
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  # its tests: Wine, and a display with a hand on it for the windows (Xvfb, xdotool, Xlib
  # for a close request as a window manager sends it, ImageMagick for screenshots)
  wine wine64 xvfb xdotool x11-utils libx11-dev imagemagick
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A locale whose decimal separator is a comma, so tests can prove number handling ignores it.
# (The Japanese locale of the message test is made by the test itself.)
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  "${sudo_cmd[@]}" sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
echo "setup: all packages present"
