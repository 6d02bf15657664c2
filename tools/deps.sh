# Sourced by play.sh and test.sh: installs the Debian packages the build,
# the data builders and the tests need, when any is missing.
KZ_PACKAGES=(
  cmake ninja-build pkg-config g++ ccache clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libgl-dev libegl-dev
  libvorbis-dev libogg-dev libpng-dev libfreetype-dev
  fonts-dejavu-core wamerican wamerican-small wordnet-base
  libcairo2-dev
  # The speech synthesiser of the generated voice lines.
  libespeak-ng-dev
)

# A real X server and a window manager: the tests close and destroy the
# game's window as a desktop does.
KZ_PACKAGES+=(xvfb openbox)
# Real pointer and key input on that server, for the test that plays the game.
KZ_PACKAGES+=(libxtst-dev)

kz_install_deps() {
  # One query for the whole list keeps the usual case (all installed) quick.
  local installed
  installed=$(dpkg-query -W -f='${Status}\n' "${KZ_PACKAGES[@]}" 2>/dev/null | grep -c "install ok installed" || true)
  if [ "$installed" -eq "${#KZ_PACKAGES[@]}" ]; then
    return 0
  fi
  local missing=()
  local pkg
  for pkg in "${KZ_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
