#!/usr/bin/env bash
# When the shell comes back after a restart it has lost every icon and broadcasts
# "TaskbarCreated"; the program then adds its icon again. The probe plays the
# shell: it drops the icon, then sends the message.
source "$(dirname "$0")/tray_lib.sh"

start_app
expect "the icon is in the notification area" eval "icon_box >/dev/null"
expect "the probe removes it, as a restarting shell loses it" probe tray-delete TindrelMessageWindow 1
expect "the icon is gone" wait_until 10 icon_gone
expect "TaskbarCreated reaches the program" probe post TindrelMessageWindow TaskbarCreated
expect "the icon is back, in the accent colour" wait_until 10 icon_box
expect "its menu works as before" eval 'open_menu && [ "$MENU_ROWS" = "text text text rule text" ]'
menu_key Escape
expect "the program runs on" running app
