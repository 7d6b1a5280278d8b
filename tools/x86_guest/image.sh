#!/usr/bin/env bash
# Builds the disk of a small x86-64 virtual machine whose own kernel runs 32-bit code, for the
# 32-bit Windows tests on a host whose kernel does not: a minimal Debian bookworm from the host's
# own Debian mirror, with Debian's kernel, Wine with both loaders (wine32 is an i386 package),
# cmake for ctest, unzip for the package check, and tools/x86_guest/init.sh as the machine's init.
#
#   tools/x86_guest/image.sh GUEST_DIR
#
# GUEST_DIR receives root.img (an ext4 image made with mke2fs -d, used as a raw disk), vmlinuz and
# initrd.img (booted directly by QEMU), and recipe.sha256, the digest of this script, init.sh and
# run.sh: the disk is built again only when they change. A first boot makes the Wine prefix of the
# tests, /var/lib/kat-wineprefix, and keeps it on the disk; later boots use the disk as a snapshot.
# Building it needs root (sudo), about 4.5 GB of disk and a few minutes.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
guest=${1:?usage: $0 GUEST_DIR}
mkdir -p "$guest"
guest=$(cd "$guest" && pwd)
recipe=$(cat "$here/image.sh" "$here/init.sh" "$here/run.sh" | sha256sum | cut -d' ' -f1)
if [[ -f $guest/root.img && $(cat "$guest/recipe.sha256" 2>/dev/null) == "$recipe" ]]; then
  echo "x86 guest: the disk in $guest is up to date"
  exit 0
fi
# debootstrap and chroot need root, as the package installs do (tools/ensure_packages.sh).
if [[ $(id -u) -ne 0 ]]; then exec sudo "$0" "$guest"; fi

# The first Debian mirror that the host's own apt sources name, so that the guest comes from the
# same registry as the host's packages.
mirror=$(sed -n 's/^URIs: *\(http[^ ]*\/debian\)\/*$/\1/p' /etc/apt/sources.list.d/*.sources \
  2>/dev/null | head -n 1)
[[ -n $mirror ]] || mirror=$(sed -n 's/^deb  *\(http[^ ]*\/debian\)\/* .*/\1/p' \
  /etc/apt/sources.list 2>/dev/null | head -n 1)
[[ -n $mirror ]] || mirror=http://deb.debian.org/debian
# The guest gets the packages but no root password, network or services: it only ever runs init.sh.
guest_packages=(linux-image-amd64 kmod wine wine64 wine32:i386 cmake unzip)
# The root filesystem's image: its files plus room for the Wine prefix that the first boot makes
# (tools/x86_guest/run.sh) and for the batches' files in the guest's memory.
free_space_mib=2048

root=$guest/root
rm -rf "$root" "$guest/root.img" "$guest/recipe.sha256"
echo "x86 guest: bootstrapping Debian bookworm from $mirror"
debootstrap --variant=minbase bookworm "$root" "$mirror" > "$guest/debootstrap.log" 2>&1 || {
  tail -n 20 "$guest/debootstrap.log" >&2
  exit 1
}

in_root() {
  chroot "$root" env DEBIAN_FRONTEND=noninteractive LC_ALL=C PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@"
}
mount -t proc proc "$root/proc"
trap 'umount "$root/proc" 2>/dev/null || true' EXIT
echo "deb $mirror bookworm main" > "$root/etc/apt/sources.list"
in_root dpkg --add-architecture i386
in_root apt-get update -q > "$guest/apt.log" 2>&1
echo "x86 guest: installing ${guest_packages[*]}"
in_root apt-get install -y -q --no-install-recommends "${guest_packages[@]}" >> "$guest/apt.log" 2>&1 || {
  tail -n 20 "$guest/apt.log" >&2
  exit 1
}
in_root apt-get clean
umount "$root/proc"
trap - EXIT

install -m 755 "$here/init.sh" "$root/sbin/kat-guest-init"
cp -L "$root/vmlinuz" "$guest/vmlinuz"
cp -L "$root/initrd.img" "$guest/initrd.img"

used_mib=$(du -sm "$root" | cut -f1)
echo "x86 guest: writing root.img ($used_mib MiB of files)"
mke2fs -q -t ext4 -L kat-guest -d "$root" "$guest/root.img" "$((used_mib + free_space_mib))M"
rm -rf "$root"

echo "x86 guest: first boot, to make the Wine prefix"
share=$(mktemp -d)
trap 'rm -rf "$share"' EXIT
cat > "$share/batch.sh" <<'BATCH'
export WINEPREFIX=/var/lib/kat-wineprefix WINEDEBUG=-all
/usr/lib/wine/wine64 wineboot --init && /usr/lib/wine/wineserver -w
BATCH
"$here/run.sh" "$guest" "$share" --keep || {
  cat "$share/batch.log" >&2
  exit 1
}
echo "$recipe" > "$guest/recipe.sha256"
echo "x86 guest: the disk is built in $guest"
