#!/usr/bin/env bash
# Installs the Debian packages quorvin needs to build, test and run. Does nothing when all are there.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config ccache
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfreetype-dev libcairo2-dev libfontconfig-dev libutfcpp-dev
    libharfbuzz-dev libfribidi-dev
    libx11-dev
    ttf-bitstream-vera gettext
    libgtest-dev libgmock-dev libbenchmark-dev
    # reading back the JUnit reports in the tests
    libxml2-dev libxml2-utils
    xvfb xauth xdotool
    clang-format clang-14 libclang-rt-14-dev
    # the "Monospace" face that fontconfig gives the gallery's cairo drawing
    fonts-dejavu-core
    # glyphs that Vera lacks, found through fontconfig: Greek, Hebrew, Arabic and the other
    # scripts of Noto (about 42 MB), Chinese and Japanese from WenQuanYi Micro Hei (5 MB)
    fonts-noto-core fonts-wqy-microhei
    # import, which captures the gallery's window for the README (scripts/gallery_picture.sh)
    imagemagick
    # the API reference, made from the installed headers and checked by the test suite
    doxygen
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq || true
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
