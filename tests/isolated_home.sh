#!/bin/sh
# Runs a test program with a home and XDG folders of its own, made anew
# under the given folder, so that no test touches the user's.
#
#   isolated_home.sh <folder> <program> [<arg>...]
set -eu
base=$1
shift
rm -rf "$base"
mkdir -p "$base"
mkdir -m 0700 "$base/home" "$base/data" "$base/config" "$base/cache" "$base/runtime"
HOME=$base/home
XDG_DATA_HOME=$base/data
XDG_CONFIG_HOME=$base/config
XDG_CACHE_HOME=$base/cache
XDG_RUNTIME_DIR=$base/runtime
export HOME XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR
exec "$@"
