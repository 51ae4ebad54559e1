#!/bin/sh
# "Restart WIA..." of the File menu runs this script when a camera cannot be reached.
# On Linux desktops the camera is most often held by the desktop's own camera services
# (GVfs mounts a camera it sees as a storage device), which keeps any other program from
# opening it. Ending them for the current user frees the camera; the desktop starts them
# again when it next needs them.
for service in gvfs-gphoto2-volume-monitor gvfsd-gphoto2 gvfsd-mtp gvfs-mtp-volume-monitor; do
  pkill -u "$(id -u)" -f "$service" 2>/dev/null
done
exit 0
