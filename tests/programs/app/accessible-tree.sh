#!/usr/bin/env bash
# The main window as a screen reader lists it through at-spi2: the window by
# name, every key and button as a push button, keys with both layers'
# assignments. Usage: accessible-tree.sh LIST_ACCESSIBLE BUILD_DIR
set -uo pipefail
tree=$("$1" "$2")
status=0
expect() {
  grep -qxF -- "$1" <<<"$tree" || { echo "missing: $1"; status=1; }
}
expect "  dialog: Talvane68"
expect "    push button: 帮助"
expect "    push button: 固件升级"
expect "    push button: 导出配置"
expect "    push button: A (首层：单键 A；Fn层：未设置)"
expect "    label: 软件版本：2.0"
grep -q "^    push button: 左Ctrl (首层：" <<<"$tree" || { echo "missing: 左Ctrl"; status=1; }
buttons=$(grep -c "^    push button: " <<<"$tree")
# 68 keys and 13 buttons (the backlight button only on keyboards that have one).
[ "$buttons" -ge 80 ] || { echo "only $buttons push buttons"; status=1; }
[ $status -eq 0 ] || printf '%s\n' "$tree"
exit $status
