#!/usr/bin/env bash
# The JVM that the JNI host's test starts, for one ARM architecture: Debian's
# openjdk-17-jre-headless of that architecture, unpacked into the user's
# cache rather than installed (it would replace the build machine's own JDK).
# The folder is named after the package's version, so a machine unpacks it
# once per version. Prints the path of its libjvm.so as its last line.
#
# Usage: jvm.sh arm64|armhf
set -euo pipefail

arch=$1
package=openjdk-17-jre-headless
version=$(apt-cache show "$package:$arch" | sed -n 's/^Version: //p' | sort -V | tail -1)
[ -n "$version" ] || { echo "arm-jvm: no $package for $arch (run scripts/deps.sh arm)" >&2; exit 1; }
root=${XDG_CACHE_HOME:-$HOME/.cache}/broody-arm/jvm-$arch-${version//[:~+]/_}
jvm=$root/usr/lib/jvm/java-17-openjdk-$arch/lib/server/libjvm.so
if [ ! -f "$jvm" ]; then
  echo "arm-jvm: unpacking $package $version for $arch" >&2
  work=$root.get
  rm -rf "$work" "$root" && mkdir -p "$work"
  (cd "$work" && apt-get -qq -o APT::Sandbox::User=root download "$package:$arch=$version" >&2)
  dpkg-deb -x "$work"/*.deb "$root"
  rm -rf "$work"
fi
echo "$jvm"
