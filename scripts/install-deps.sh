#!/usr/bin/env bash
# Installs, on Debian 12, the packages the game needs to build, test and run.
# Idempotent: asks apt only for what is missing, and says nothing when all is there.
#   scripts/install-deps.sh          build, test and play
#   scripts/install-deps.sh --tools  also the asset generator and screenshot tools
set -euo pipefail

packages=(
  # toolchain
  g++ make cmake pkg-config
  # the layer check and the monkey run as Python scripts under CTest
  python3
  # engine backends
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev libtinyxml2-dev zlib1g-dev
  # tests, benchmarks, fuzzing (fuzz targets build with clang's libFuzzer)
  libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev
  # the Android bridge compiles against the JDK's jni.h
  openjdk-17-jdk-headless
  # fonts the game ships copies of, the system font (DejaVu) texts fall back to, and a virtual
  # display for window tests
  fonts-open-sans fonts-lato fonts-dejavu-core xvfb xauth
)
if [[ "${1:-}" == "--tools" ]]; then
  # llvm-14: llvm-profdata and llvm-cov for the coverage of each parser (make fuzz-coverage);
  # python3-matplotlib: the balance report's pictures (make balance)
  packages+=(python3-pil sox lame libsox-fmt-mp3 imagemagick x11-apps llvm-14 python3-matplotlib)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
