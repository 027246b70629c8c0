#!/usr/bin/env bash
# Installs what is missing, builds the app and starts it. Extra arguments go to the app.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
exec "$root/build/app/pemlo-trek" "$@"
