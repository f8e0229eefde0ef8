#!/usr/bin/env bash
# Install the Debian packages QXlib needs to build and test, only those that are missing.
set -euo pipefail
need=(cmake g++ make libgtest-dev libbenchmark-dev python3-dev python3-numpy python3-pytest
      clang libclang-rt-dev)
missing=()
for p in "${need[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
