#!/usr/bin/env bash
# Boots the x86 test guest (tools/x86_guest/image.sh) once to run one batch, under QEMU's software
# emulation, and gives the batch's exit status.
#
#   tools/x86_guest/run.sh GUEST_DIR SHARE_DIR [--keep]
#
# SHARE_DIR holds batch.sh, which the guest runs with /share as that folder; afterwards it holds
# batch.log (all the batch's output), batch.status and console.log (the guest kernel's lines). The
# guest's disk is a snapshot whose changes are dropped at the end, unless --keep.
#
# One emulated processor with single-threaded TCG and QEMU's default CPU model: multi-threaded TCG
# ran Wine several times slower, and Wine's processes crashed with -cpu max. KVM is not used.
set -euo pipefail

guest=$(cd "${1:?usage: $0 GUEST_DIR SHARE_DIR [--keep]}" && pwd)
share=$(cd "${2:?usage: $0 GUEST_DIR SHARE_DIR [--keep]}" && pwd)
snapshot=(-snapshot)
[[ ${3:-} == --keep ]] && snapshot=()
memory_mib=6144
# A batch that has not ended by then is taken as hung.
guard_seconds=$((90 * 60))

rm -f "$share/batch.log" "$share/batch.status" "$share/console.log"
timeout "$guard_seconds" qemu-system-x86_64 -accel tcg,thread=single -m "$memory_mib" -smp 1 \
  -kernel "$guest/vmlinuz" -initrd "$guest/initrd.img" \
  -append "root=/dev/vda rw init=/sbin/kat-guest-init console=ttyS0 quiet panic=-1" \
  -drive "file=$guest/root.img,format=raw,if=virtio" "${snapshot[@]}" \
  -virtfs "local,path=$share,mount_tag=share,security_model=none,id=share" \
  -nic none -display none -monitor none -serial "file:$share/console.log" -no-reboot ||
  echo "x86 guest: QEMU ended with status $?" >&2
if [[ ! -f $share/batch.status ]]; then
  echo "x86 guest: the batch did not finish; the guest's console said:" >&2
  tail -n 30 "$share/console.log" >&2
  exit 1
fi
exit "$(cat "$share/batch.status")"
