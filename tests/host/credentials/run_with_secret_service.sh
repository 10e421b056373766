#!/bin/sh
# Runs a credential test binary against a Secret Service of its own, never the user's:
#   keyring     gnome-keyring, unlocked, in a private D-Bus session and a temporary home
#   no-service  a private D-Bus session on which nothing provides or can start the Secret Service
#   no-bus      no session bus at all
# Usage: run_with_secret_service.sh <mode> <test binary> [arguments...]
set -eu
mode=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/varnholt-secrets-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
trap 'exit 130' INT TERM

export HOME="$scratch/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# Nothing may reach the desktop's own bus, keyring or display (a keyring prompt needs a display).
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS GNOME_KEYRING_CONTROL SSH_AUTH_SOCK
export VARNHOLT_SECRET_SERVICE_TEST="$mode"

status=0
case $mode in
keyring)
    # An empty password on standard input: the daemon starts unlocked, and the test creates the "login"
    # collection, which the daemon only makes by itself from a non-empty password.
    dbus-run-session -- sh -c 'printf "" | gnome-keyring-daemon --unlock --components=secrets >/dev/null &&
        exec "$@"' keyring "$@" || status=$?
    ;;
no-service)
    dbus-run-session --config-file="$here/bus-without-services.conf" -- "$@" || status=$?
    ;;
no-bus)
    DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus-here" "$@" || status=$?
    ;;
*)
    echo "unknown mode: $mode" >&2
    status=2
    ;;
esac
exit $status
