#!/usr/bin/env bash
# Validates AppStream metadata, failing on any warning or error but one: the program has no web
# page yet, so its metainfo names no homepage, which AppStream 1.0 and later ask for. AppStream
# 0.16 (Debian 12) neither asks for one nor knows the tag, and refuses to override a tag it does
# not know.
#
#   tests/appstream-check.sh validate METAINFO.xml
#   tests/appstream-check.sh validate-tree ROOT     (a package's files, as lintian checks them)
set -euo pipefail
override=()
version=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
if dpkg --compare-versions "$version" ge 1.0; then
  override=(--override=url-homepage-missing=info)
fi
exec appstreamcli "$1" --no-net "${override[@]}" "$2"
