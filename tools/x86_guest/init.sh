#!/bin/sh
# The init of the x86 test guest (installed as /sbin/kat-guest-init by tools/x86_guest/image.sh):
# mounts what programs need, mounts the host's share (9p, tag "share") on /share, runs
# /share/batch.sh with bash, all its output in /share/batch.log, writes its exit status to
# /share/batch.status and powers the machine off. Nothing goes to the serial console but the
# kernel's own lines, so that one command on the host runs a whole batch.
PATH=/usr/sbin:/usr/bin:/sbin:/bin
export PATH
# The initramfs has mounted some of these already.
mount -t proc proc /proc 2>/dev/null
mount -t sysfs sysfs /sys 2>/dev/null
mount -t devtmpfs devtmpfs /dev 2>/dev/null
mkdir -p /dev/pts /dev/shm /share
mount -t devpts -o ptmxmode=0666 devpts /dev/pts
mount -t tmpfs tmpfs /dev/shm
mount -t tmpfs -o size=75% tmpfs /tmp
modprobe -a 9pnet_virtio 9p 2>/dev/null
if mount -t 9p -o trans=virtio,version=9p2000.L,msize=1048576 share /share; then
  bash /share/batch.sh > /share/batch.log 2>&1
  echo $? > /share/batch.status
  sync
  umount /share
fi
mount -o remount,ro / 2>/dev/null
sync
echo o > /proc/sysrq-trigger
sleep 60
